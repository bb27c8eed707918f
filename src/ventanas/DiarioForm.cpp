#include "DiarioForm.h"

#include "AvisoBreve.h"
#include "CajaDeMensaje.h"
#include "CampoDeTexto.h"
#include "DelegadoLectura.h"
#include "ExportarDiario.h"
#include "GuardarEnDiario.h"
#include "LecturaForm.h"
#include "ModeloDiario.h"
#include "ResumenForm.h"
#include "TextoDelDiario.h"

#include <QAccessible>
#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

const QString TDiarioForm::cambiada = QStringLiteral("Cambios guardados en el diario.");
const QString TDiarioForm::borrada = QStringLiteral("Lectura borrada del diario.");

void ListaDiario::focusInEvent(QFocusEvent* e) {
    // Away from the list, an entry is only selected (TDiarioForm::seleccionar); reached, it is
    // the current one.
    if (!currentIndex().isValid() && !selectionModel()->selectedIndexes().isEmpty())
        selectionModel()->setCurrentIndex(selectionModel()->selectedIndexes().constFirst(),
                                          QItemSelectionModel::NoUpdate);
    QListView::focusInEvent(e);
    // Qt tells a screen reader of the current row only when it changes; reaching the list
    // would name the list alone. After the list's own focus, which Qt tells once this returns.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QModelIndex actual = currentIndex();
            if (QAccessible::isActive() && hasFocus() && actual.isValid()) {
                QAccessibleEvent foco(this, QAccessible::Focus);
                foco.setChild(actual.row());
                QAccessible::updateAccessibility(&foco);
            }
            emit entradaDicha();
        },
        Qt::QueuedConnection);
}

TDiarioForm::TDiarioForm(QWidget* owner, Diario& diario)
    : OcultableEnWayland<QDialog>(owner), diario(diario) {
    setWindowTitle(QStringLiteral("Diario de lecturas"));
    resize(720, 520);

    buscar = new CampoDeTexto;
    buscar->setPlaceholderText(QStringLiteral("Pregunta, notas o carta"));
    buscar->setAccessibleName(QStringLiteral("Buscar"));
    buscar->setClearButtonEnabled(true);
    auto* etiquetaBuscar = new QLabel(QStringLiteral("&Buscar (Ctrl+F):"));
    etiquetaBuscar->setBuddy(buscar);
    auto* irABuscar = new QAction(this);
    irABuscar->setShortcut(QKeySequence::Find);
    // The reason selects the text as the field takes the focus: a screen reader hears the
    // field first, then what is selected in it.
    connect(irABuscar, &QAction::triggered, this,
            [this] { buscar->setFocus(Qt::ShortcutFocusReason); });
    addAction(irABuscar);

    modelo = new ModeloDiario(this);
    // A failure here leaves the cut to be searched; opening the entry tells it.
    modelo->leerEntera = [this](std::int64_t id, Entrada& e) { return !this->diario.leer(id, e); };
    filtro = new FiltroDiario(modelo, this);
    lista = new ListaDiario;
    lista->setModel(filtro);
    lista->setUniformItemSizes(true); // ten thousand entries lay out at once
    lista->setItemDelegate(new DelegadoLectura(lista));
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setAccessibleName(QStringLiteral("Lecturas guardadas"));
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(lista, &QListView::doubleClicked, this, [this] { abrirActual(); });
    connect(lista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { alCambiarSeleccion(); });
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] { seleccionar(0); });

    vacio = new QLabel;
    vacio->setWordWrap(true);
    vacio->setAlignment(Qt::AlignCenter);

    auto* etiquetaNotas = new QLabel(QStringLiteral("&Notas:"));
    notas = new QPlainTextEdit;
    notas->setReadOnly(true);
    notas->setTabChangesFocus(true);
    notas->setAccessibleName(QStringLiteral("Notas"));
    notas->setPlaceholderText(QStringLiteral("Esta lectura no tiene notas."));
    notas->setFixedHeight(notas->fontMetrics().lineSpacing() * 4 + 12);
    etiquetaNotas->setBuddy(notas);
    notas->installEventFilter(this);
    connect(notas->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
        if (valor == notas->verticalScrollBar()->maximum())
            leerNotasEnteras();
    });

    // The commands on the current entry: buttons, shortcuts and the list's context menu.
    const auto accion = [this](const QString& texto, const QKeySequence& tecla,
                               Qt::ShortcutContext donde, void (TDiarioForm::*hacer)()) {
        auto* a = new QAction(texto, this);
        a->setShortcut(tecla);
        a->setShortcutContext(donde);
        a->setShortcutVisibleInContextMenu(true);
        connect(a, &QAction::triggered, this, hacer);
        return a;
    };
    accionAbrir = accion(QStringLiteral("&Abrir"), QKeySequence(Qt::Key_Enter), Qt::WidgetShortcut,
                         &TDiarioForm::abrirActual);
    // Either Enter opens; the menu names the first as the buttons do, "Intro".
    accionAbrir->setShortcuts({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)});
    accionEditar = accion(QStringLiteral("&Editar…"), QKeySequence(Qt::Key_F2), Qt::WindowShortcut,
                          &TDiarioForm::editarActual);
    accionBorrar = accion(QStringLiteral("B&orrar…"), QKeySequence(Qt::Key_Delete),
                          Qt::WidgetShortcut, &TDiarioForm::borrarActual);
    lista->addActions({accionAbrir, accionEditar, accionBorrar});
    lista->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The journal out and back: the whole of it, or the entries a search shows.
    auto* accionExportar = new QAction(QStringLiteral("E&xportar…"), this);
    accionExportar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(accionExportar, &QAction::triggered, this, [this] {
        cargarResto();
        std::vector<Entrada> vistas;
        for (int i = 0; i < filtro->rowCount(); ++i)
            vistas.push_back(filtro->entrada(i));
        exportar(this, this->diario, vistas, filtro->buscando());
    });
    auto* accionImportar = new QAction(QStringLiteral("&Importar…"), this);
    accionImportar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(accionImportar, &QAction::triggered, this, [this] {
        if (importar(this, this->diario))
            cargar();
    });
    for (QAction* a : {accionExportar, accionImportar})
        a->setShortcutVisibleInContextMenu(true);
    addActions({accionExportar, accionImportar});
    lista->addActions({accionExportar, accionImportar});

    abrir = new QPushButton(QStringLiteral("&Abrir (Intro)"));
    editar = new QPushButton(QStringLiteral("&Editar… (F2)"));
    borrar = new QPushButton(QStringLiteral("B&orrar (Supr)"));
    cerrar = new QPushButton(QStringLiteral("&Cerrar"));
    auto* exportarBoton = new QPushButton(QStringLiteral("E&xportar… (Ctrl+E)"));
    connect(exportarBoton, &QPushButton::clicked, accionExportar, &QAction::trigger);
    // Enter belongs to the list: it opens the entry, whatever button had the focus last.
    for (QPushButton* b : {abrir, editar, borrar, exportarBoton, cerrar})
        b->setAutoDefault(false);
    connect(abrir, &QPushButton::clicked, accionAbrir, &QAction::trigger);
    connect(editar, &QPushButton::clicked, accionEditar, &QAction::trigger);
    connect(borrar, &QPushButton::clicked, accionBorrar, &QAction::trigger);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    auto* resumen = new QPushButton(QStringLiteral("Resumen… (Ctrl+R)"));
    resumen->setAutoDefault(false);
    resumen->setShortcut(Qt::CTRL | Qt::Key_R);
    connect(resumen, &QPushButton::clicked, this,
            [this] { TResumenForm::mostrar(this, this->diario); });
    aviso = new AvisoBreve(this);

    decir = new QTimer(this);
    decir->setSingleShot(true);
    decir->setInterval(600);
    connect(decir, &QTimer::timeout, this, [this] {
        if (filtro->buscando())
            aviso->mostrar(encontradas());
    });
    connect(buscar, &QLineEdit::textChanged, this, [this] { alCambiarBusqueda(); });

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiquetaBuscar);
    arriba->addWidget(buscar, 1);
    botones = new QHBoxLayout;
    for (QPushButton* b : {abrir, editar, borrar})
        botones->addWidget(b);
    botones->addWidget(resumen);
    botones->addWidget(aviso);
    botones->addStretch(1);
    botones->addWidget(exportarBoton);
    botones->addWidget(cerrar);
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(arriba);
    columna->addWidget(lista, 1);
    columna->addWidget(vacio, 1);
    columna->addWidget(etiquetaNotas);
    columna->addWidget(notas);
    columna->addLayout(botones);

    lista->installEventFilter(this);
    buscar->installEventFilter(this);
    alCambiarSeleccion();
}

QString TDiarioForm::encontradas() const {
    const int n = filtro->rowCount();
    if (n == 0)
        return QStringLiteral("Ninguna lectura guardada tiene «%1».")
            .arg(filtro->busqueda().simplified());
    return n == 1 ? QStringLiteral("Encontrada 1 lectura.")
                  : QStringLiteral("Encontradas %1 lecturas.").arg(n);
}

bool TDiarioForm::cargar() {
    // A screenful first, so that a long journal opens as fast as a short one; the rest is
    // read once the window is up, well before a key can be typed.
    constexpr std::size_t primeras = 60;
    std::vector<Entrada> entradas;
    if (!usarDiario(parentWidget(), diario, UsoDiario::abrir,
                    [&](Diario& d) { return d.listar(entradas, primeras); }))
        return false;
    const bool hayMas = entradas.size() == primeras;
    const Entrada ultima = hayMas ? entradas.back() : Entrada{};
    modelo->poner(std::move(entradas));
    if (!hayMas) {
        QTimer::singleShot(0, modelo, &ModeloDiario::plegar);
        return true;
    }
    // After the list's first paint; a window never painted reads the rest all the same.
    restoDesde = ultima;
    lista->viewport()->installEventFilter(this);
    QTimer::singleShot(250, this, &TDiarioForm::cargarResto);
    return true;
}

void TDiarioForm::cargarResto() {
    if (!restoDesde)
        return;
    lista->viewport()->removeEventFilter(this);
    const Entrada ultima = *restoDesde;
    restoDesde.reset();
    std::vector<Entrada> resto;
    // A failure is told, and the first screenful stays.
    if (usarDiario(this, diario, UsoDiario::abrir, [&](Diario& d) {
            return d.listar(resto, std::numeric_limits<std::size_t>::max(), &ultima);
        }))
        modelo->anadir(std::move(resto));
    // Ready for the first search by the time a key is typed.
    modelo->plegar();
}

void TDiarioForm::mostrar(QWidget* owner, Diario& diario) {
    TDiarioForm ventana(owner, diario);
    if (!ventana.cargar())
        return;
    // The newest entry, selected, has the keyboard.
    ventana.lista->setFocus();
    ventana.exec();
}

int TDiarioForm::filaActual() const {
    const QModelIndexList elegidas = lista->selectionModel()->selectedIndexes();
    return elegidas.isEmpty() ? -1 : elegidas.constFirst().row();
}

bool TDiarioForm::actualEntera(Entrada& e) {
    const int fila = filaActual();
    if (fila < 0)
        return false;
    e = filtro->entrada(fila);
    if (!e.legible) {
        mostrarAviso(this, mensajeDeFallo({Problema::ilegible, {}, 0}, UsoDiario::abrirLectura,
                                          diario.archivo()));
        return false;
    }
    // The list holds a cut of long texts; the file, the whole entry.
    const std::int64_t id = e.id;
    return !e.recortada || usarDiario(this, diario, UsoDiario::abrirLectura,
                                      [&](Diario& d) { return d.leer(id, e); });
}

void TDiarioForm::seleccionar(int fila) {
    if (fila < 0 || fila >= filtro->rowCount()) {
        alCambiarSeleccion();
        return;
    }
    const QModelIndex i = filtro->index(fila, 0);
    // A screen reader hears the current entry change, as it should while the list has the
    // keyboard; while the search has it, the entry is only selected, and heard once reached.
    if (lista->hasFocus())
        lista->setCurrentIndex(i);
    else
        lista->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect);
    lista->scrollTo(i);
    alCambiarSeleccion();
}

void TDiarioForm::alCambiarBusqueda() {
    filtro->buscar(buscar->text());
    // The entry selected stays selected while the search keeps it; else the first found.
    const int fila = filaActual();
    if (fila < 0)
        seleccionar(0);
    else
        lista->scrollTo(filtro->index(fila, 0));
    alCambiarSeleccion();
    decir->start();
}

void TDiarioForm::alCambiarSeleccion() {
    const bool hay = filtro->rowCount() > 0;
    lista->setVisible(hay);
    vacio->setVisible(!hay);
    if (!hay) {
        const bool nada = modelo->total() == 0;
        vacio->setText(nada ? QStringLiteral("Aún no hay lecturas en el diario. En la ventana de "
                                             "una lectura, Ctrl+D la guarda aquí.")
                            : encontradas());
        // A search's result is said by the brief message; Orca would read the sentence here
        // again, with the window, before it.
        vacio->setAccessibleName(nada ? QString() : QStringLiteral(" "));
    }
    const int fila = filaActual();
    for (QAction* a : {accionAbrir, accionEditar, accionBorrar})
        a->setEnabled(fila >= 0);
    abrir->setEnabled(accionAbrir->isEnabled());
    editar->setEnabled(accionEditar->isEnabled());
    borrar->setEnabled(accionBorrar->isEnabled());
    // Notes longer than the list holds: their start, and the whole once the pane is reached or
    // scrolled to its end. Laid out whole at each move, a note of megabytes would take seconds.
    const Entrada* e = fila >= 0 ? &filtro->entrada(fila) : nullptr;
    notasPorLeer = e && e->recortada ? std::optional(e->id) : std::nullopt;
    QString texto = e ? QString::fromStdString(e->notas).trimmed() : QString();
    if (notasPorLeer)
        texto += QStringLiteral("…");
    notas->setPlainText(texto);
}

void TDiarioForm::leerNotasEnteras() {
    if (!notasPorLeer)
        return;
    Entrada e;
    const bool leida = !diario.leer(*notasPorLeer, e);
    notasPorLeer.reset();
    if (!leida) // the start stays
        return;
    const int donde = notas->verticalScrollBar()->value();
    notas->setPlainText(QString::fromStdString(e.notas).trimmed());
    notas->verticalScrollBar()->setValue(donde);
}

bool TDiarioForm::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lista->viewport() && evento->type() == QEvent::Paint && restoDesde)
        QTimer::singleShot(0, this, &TDiarioForm::cargarResto);
    // The item view takes Delete for itself before any shortcut sees it.
    if (objeto == lista && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        accionBorrar->trigger();
        return true;
    }
    if (objeto == notas && evento->type() == QEvent::FocusIn)
        leerNotasEnteras();
    // Down from the search goes to the entries found.
    if (objeto == buscar && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Down || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
            lista->isVisible()) {
            lista->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TDiarioForm::abrirActual() {
    Entrada e;
    if (!actualEntera(e))
        return;
    std::int64_t guardada = e.id;
    {
        TLecturaForm lectura(this, &diario);
        lectura.ponerGuardada(lecturaDe(e));
        lectura.exec();
        // Kept again from there: its question and notes, under a new id if it was gone.
        const Lectura& despues = lectura.lectura();
        if (despues.id != e.id) {
            cargar();
            guardada = despues.id;
        } else {
            modelo->cambiar(entradaDe(despues));
        }
    }
    seleccionar(filtro->fila(guardada));
    lista->setFocus();
}

void TDiarioForm::editarActual() {
    Entrada e;
    if (!actualEntera(e))
        return;
    const std::int64_t id = e.id;
    if (!guardarEnDiario(this, diario, e, tituloEditar))
        return;
    if (e.id == id)
        modelo->cambiar(e);
    else
        cargar();
    seleccionar(filtro->fila(e.id));
    confirmar(cambiada);
}

void TDiarioForm::borrarActual() {
    const int fila = filaActual();
    if (fila < 0)
        return;
    const Entrada e = filtro->entrada(fila);
    OcultableEnWayland<QMessageBox> pregunta(
        QMessageBox::Question, windowTitle(),
        QStringLiteral("¿Borrar del diario esta lectura? No se puede deshacer.\n\n%1")
            .arg(lineaDelDiario(e)),
        QMessageBox::NoButton, this);
    QPushButton* si = pregunta.addButton(QStringLiteral("Borrar"), QMessageBox::DestructiveRole);
    pregunta.setDefaultButton(
        pregunta.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole));
    pregunta.exec();
    if (pregunta.clickedButton() != si)
        return;
    if (!usarDiario(this, diario, UsoDiario::borrar, [&](Diario& d) { return d.borrar(e.id); }))
        return;
    modelo->quitar(e.id);
    seleccionar(std::min(fila, filtro->rowCount() - 1));
    lista->setFocus();
    confirmar(borrada);
}

void TDiarioForm::confirmar(const QString& texto) {
    // After the entry, which the dialog's closing has the list tell again: said before it, the
    // message would be cut short by it. Within a second whatever happens.
    auto* espera = new QObject(this);
    const auto decirlo = [this, texto, espera] {
        delete espera;
        aviso->mostrar(texto);
    };
    connect(lista, &ListaDiario::entradaDicha, espera, decirlo, Qt::QueuedConnection);
    QTimer::singleShot(1000, espera, decirlo);
}

#include "AnotarForm.h"

#include "AvisoBreve.h"
#include "Catalogo.h"
#include "LecturaForm.h"
#include "TextoDelDiario.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

const QString instruccion = QStringLiteral("Elige la carta que salió en cada posición: escribe "
                                           "su número o su nombre, o búscala en la lista.");

// Without case or accents, and with single spaces: "Ermitaño" and "ermitano" are one.
QString plegar(const QString& texto) {
    const QString descompuesto = texto.normalized(QString::NormalizationForm_D);
    QString sinMarcas;
    sinMarcas.reserve(descompuesto.size());
    for (const QChar c : descompuesto)
        if (c.category() != QChar::Mark_NonSpacing)
            sinMarcas += c;
    return sinMarcas.toCaseFolded().simplified();
}

QString nombreDe(int carta) {
    const std::string_view n = catalogo[std::size_t(carta)].nombre;
    return QString::fromUtf8(n.data(), qsizetype(n.size()));
}

// "A Favor", as the reading's heading says it without its padding and colon.
QString posicion(int k) {
    QString t = QString::fromUtf8(titulosPosicion[std::size_t(k)]).trimmed();
    t.chop(1);
    return t;
}

// A card's name taken apart for the search, folded: "xiii", "la muerte", "muerte".
struct NombreBuscado {
    QString entero, numeral, nombre, sinArticulo;
    int numero; // the numeral's value; 0 for a card with none
};

const std::array<NombreBuscado, numCartas>& nombresBuscados() {
    static const std::array<NombreBuscado, numCartas> nombres = [] {
        std::array<NombreBuscado, numCartas> n;
        for (int c = 0; c < numCartas; ++c) {
            NombreBuscado& b = n[std::size_t(c)];
            b.entero = plegar(nombreDe(c));
            const qsizetype guion = b.entero.indexOf(QStringLiteral(" - "));
            b.numeral = guion < 0 ? QString() : b.entero.left(guion);
            b.nombre = guion < 0 ? b.entero : b.entero.mid(guion + 3);
            b.numero = guion < 0 ? 0 : c + 1;
            b.sinArticulo = b.nombre.section(u' ', 1);
        }
        return n;
    }();
    return nombres;
}

} // namespace

std::vector<int> cartasQueCoinciden(const QString& texto) {
    const QString q = plegar(texto);
    std::vector<std::pair<int, int>> halladas; // rank, card
    if (q.isEmpty())
        return {};
    bool esNumero = false;
    const int numero = q.toInt(&esNumero);
    for (int c = 0; c < numCartas; ++c) {
        const NombreBuscado& b = nombresBuscados()[std::size_t(c)];
        std::optional<int> rango;
        if (q == b.numeral || (esNumero && numero == b.numero && numero > 0))
            rango = 0;
        else if (q == b.nombre || q == b.sinArticulo || q == b.entero)
            rango = 1;
        else if (b.nombre.startsWith(q) || b.sinArticulo.startsWith(q) || b.entero.startsWith(q))
            rango = 2;
        else if ((u' ' + b.entero).contains(u' ' + q))
            rango = 3;
        else if (b.entero.contains(q))
            rango = 4;
        if (rango)
            halladas.emplace_back(*rango, c);
    }
    std::stable_sort(halladas.begin(), halladas.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> cartas;
    for (const auto& h : halladas)
        cartas.push_back(h.second);
    return cartas;
}

TAnotarForm::TAnotarForm(QWidget* owner) : OcultableEnWayland<QDialog>(owner) {
    elegida.fill(-1);
    setWindowTitle(QStringLiteral("Anotar una tirada"));

    // Read with the title as the dialog opens; each chooser shows the same as a hint.
    setAccessibleDescription(instruccion);

    QStringList nombres;
    for (int c = 0; c < numCartas; ++c)
        nombres << nombreDe(c);
    // The labels' shortcut letters, one per position.
    const std::array<const char*, numPosiciones> etiquetas = {"A &Favor", "En &Contra", "&Juicio",
                                                              "&Sentencia", "Sín&tesis"};
    auto* formulario = new QFormLayout;
    for (int k = 0; k < numPosiciones; ++k) {
        auto* c = new QComboBox;
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(nombres);
        c->setMaxVisibleItems(12);
        c->setCurrentIndex(-1);
        c->lineEdit()->setPlaceholderText(QStringLiteral("Escribe su número o su nombre"));
        // Wide enough for the hint, and for the longest name with room to spare.
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(c->lineEdit()->placeholderText()) +
                           4 * c->fontMetrics().averageCharWidth() + 32);
        c->setAccessibleName(posicion(k));
        // Suggestions for what is typed, best first; Qt's own completion would only match
        // from the start, with the accents as typed.
        sugerencias[std::size_t(k)] = new QStringListModel(this);
        auto* completar = new QCompleter(sugerencias[std::size_t(k)], c);
        completar->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        completar->setCaseSensitivity(Qt::CaseInsensitive);
        completar->setPopup(new OcultableEnWayland<QListView>);
        c->setCompleter(completar);
        connect(c->lineEdit(), &QLineEdit::textEdited, this,
                [this, k](const QString& t) { sugerir(k, t); });
        connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this, k] { alTerminar(k); });
        connect(c, &QComboBox::currentIndexChanged, this, [this, k] { alCambiar(k); });
        c->installEventFilter(this);
        cartas[std::size_t(k)] = c;
        auto* etiqueta = new QLabel(QString::fromUtf8(etiquetas[std::size_t(k)]));
        etiqueta->setBuddy(c);
        formulario->addRow(etiqueta, c);
    }

    cuando = new QDateTimeEdit(QDateTime::currentDateTime());
    cuando->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    cuando->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    cuando->setCalendarPopup(true);
    cuando->setMaximumDateTime(cuando->dateTime()); // done, so not later than now
    cuando->setAccessibleName(QStringLiteral("Fecha y hora"));
    auto* etiquetaCuando = new QLabel(QStringLiteral("Fecha y &hora"));
    etiquetaCuando->setBuddy(cuando);
    formulario->addRow(etiquetaCuando, cuando);

    aviso = new AvisoBreve(this);
    aviso->installEventFilter(this);
    aviso->setWordWrap(true);
    aviso->setMinimumHeight(2 * aviso->fontMetrics().lineSpacing());
    QSizePolicy politica = aviso->sizePolicy();
    politica.setRetainSizeWhenHidden(true); // nothing moves as it comes and goes
    aviso->setSizePolicy(politica);

    auto* botones = new QDialogButtonBox;
    ver = botones->addButton(QStringLiteral("&Ver la lectura"), QDialogButtonBox::AcceptRole);
    cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    ver->setDefault(true);
    ver->setEnabled(false); // until the five are chosen
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* columna = new QVBoxLayout(this);
    columna->setSizeConstraint(QLayout::SetFixedSize); // a form: nothing to gain from resizing
    columna->addLayout(formulario);
    columna->addWidget(aviso);
    columna->addWidget(botones);
    cartas[0]->setFocus();
}

// The card at another position than `salvo`, or -1.
int TAnotarForm::ocupadaPor(int carta, int salvo) const {
    for (int k = 0; k < numPosiciones; ++k)
        if (k != salvo && elegida[std::size_t(k)] == carta)
            return k;
    return -1;
}

void TAnotarForm::sugerir(int k, const QString& texto) {
    QStringList nombres;
    for (int c : cartasQueCoinciden(texto))
        nombres << nombreDe(c);
    sugerencias[std::size_t(k)]->setStringList(nombres);
}

// The chooser shows its position's card again, or nothing.
void TAnotarForm::deshacer(int k) {
    QComboBox* c = cartas[std::size_t(k)];
    const int carta = elegida[std::size_t(k)];
    {
        const QSignalBlocker quieto(c);
        c->setCurrentIndex(carta);
    }
    c->setEditText(carta < 0 ? QString() : c->itemText(carta));
}

void TAnotarForm::dar(int k, int carta) {
    elegida[std::size_t(k)] = carta;
    ver->setEnabled(std::find(elegida.begin(), elegida.end(), -1) == elegida.end());
    if (carta >= 0)
        aviso->mostrar(QStringLiteral("%1: %2").arg(posicion(k), nombreDe(carta)));
}

void TAnotarForm::alCambiar(int k) {
    const int carta = cartas[std::size_t(k)]->currentIndex();
    if (carta == elegida[std::size_t(k)])
        return;
    const int otra = carta < 0 ? -1 : ocupadaPor(carta, k);
    if (otra < 0) {
        dar(k, carta);
        return;
    }
    deshacer(k);
    // A suggestion taken writes its name in after this: it is put back once that is done.
    QMetaObject::invokeMethod(
        this, [this, k] { deshacer(k); }, Qt::QueuedConnection);
    aviso->mostrar(QStringLiteral("%1 ya está en %2, por favor elige otra")
                       .arg(nombreDe(carta), posicion(otra)));
}

// What was typed and left without taking a suggestion: the best of them.
void TAnotarForm::alTerminar(int k) {
    QComboBox* c = cartas[std::size_t(k)];
    const QString texto = c->currentText();
    const int antes = elegida[std::size_t(k)];
    if (texto == (antes < 0 ? QString() : c->itemText(antes)))
        return;
    if (texto.trimmed().isEmpty()) {
        {
            const QSignalBlocker quieto(c);
            c->setCurrentIndex(-1);
        }
        dar(k, -1);
        return;
    }
    const std::vector<int> halladas = cartasQueCoinciden(texto);
    if (halladas.empty()) {
        deshacer(k);
        aviso->mostrar(QStringLiteral("Ninguna carta se llama «%1»").arg(texto.simplified()));
        return;
    }
    c->setCurrentIndex(halladas.front());
    c->setEditText(c->itemText(c->currentIndex()));
}

// Up and Down step over the cards that other positions have.
bool TAnotarForm::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == aviso) {
        // Orca reads a dialog's description again before a notification in it: the dialog
        // has none while one shows. Shown, the notification is announced after this.
        if (evento->type() == QEvent::Show)
            setAccessibleDescription(QString());
        else if (evento->type() == QEvent::Hide)
            setAccessibleDescription(instruccion);
        return false;
    }
    const auto it = std::find(cartas.begin(), cartas.end(), objeto);
    if (it == cartas.end() || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    const int paso = tecla->key() == Qt::Key_Down ? 1 : tecla->key() == Qt::Key_Up ? -1 : 0;
    if (paso == 0 || tecla->modifiers() & Qt::AltModifier)
        return QDialog::eventFilter(objeto, evento);
    const int k = int(it - cartas.begin());
    for (int c = elegida[std::size_t(k)] + paso; c >= 0 && c < numCartas; c += paso)
        if (ocupadaPor(c, k) < 0) {
            (*it)->setCurrentIndex(c);
            break;
        }
    return true;
}

void TAnotarForm::anotar(QWidget* owner) {
    Entrada tirada;
    QDateTime hecha;
    {
        TAnotarForm dialogo(owner);
        if (dialogo.exec() != QDialog::Accepted)
            return;
        std::copy(dialogo.elegida.begin(), dialogo.elegida.end(), tirada.cartas.begin());
        hecha = dialogo.cuando->dateTime();
    }
    vcartas baraja;
    ponerCartas(baraja, tirada);
    TLecturaForm lectura(owner);
    lectura.baraja = &baraja;
    lectura.conTusCartas = hecha;
    lectura.exec();
    // As after a drawn reading: some compositors leave the main window inactive.
    if (owner)
        owner->window()->activateWindow();
}

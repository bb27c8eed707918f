/*
 * Drives the reading journal through its windows with simulated keys and clicks, then checks both
 * what is shown and what the SQLite file holds. Before a test runs, a fresh temporary directory
 * and a Diario over a path inside it are set up; entries go straight into the store, and the
 * journal window is opened through conDiario or a reading through LecturaAbierta. Dialogs are
 * modal, so their checks are registered first as callbacks and only then is the key sent; a flag
 * or text set in the callback shows that it ran. The cut line and the damaged row are checked
 * directly, with no window.
 */
#include "AccionesLectura.h"
#include "AvisoBreve.h"
#include "Ayudas.h"
#include "DelegadoLectura.h"
#include "DiarioForm.h"
#include "FMainForm.h"
#include "GuardarEnDiario.h"
#include "LecturaForm.h"
#include "LineaCortada.h"
#include "ModeloDiario.h"
#include "TextoDelDiario.h"

#include <QAction>
#include <QGlyphRun>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Cards are indices into the deck, 0 to 21, in the order of the five positions. The number in a
// card's name is the index plus one, so 3 is "IV - El Emperador", and 21 is "El Loco", which has
// none. The id and the legible flag keep their defaults.
Entrada entrada(std::int64_t fecha, std::string pregunta, std::array<int, 5> cartas,
                std::string notas = {}, Origen origen = Origen::aqui) {
    Entrada e;
    e.origen = origen;
    e.fecha = fecha;
    e.pregunta = std::move(pregunta);
    e.notas = std::move(notas);
    e.cartas = cartas;
    return e;
}

// The row selected in the journal's list, or -1.
int elegida(const TDiarioForm* f) {
    // This asks for the selection, which is not the same as the list's current index: a row can be
    // current without being selected. The tests check one or the other according to whether the
    // highlight or the keyboard's starting point matters.
    const QModelIndexList filas = f->lista->selectionModel()->selectedIndexes();
    return filas.isEmpty() ? -1 : filas.constFirst().row();
}

// Reads the store itself, not the window's model, so a check made with it shows what was really
// written. The entries come newest first, which the tests that index the result rely on.
std::vector<Entrada> todas(Diario& d) {
    std::vector<Entrada> r;
    d.listar(r);
    return r;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, with init and cleanup around each
// test and around each row of its data. The slots ending in _data only supply rows and run before
// init, so they cannot use dir or diario.
class TestDiarioForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void guardarDesdeLaLectura();
    void ventanaDelDiario();
    void diarioLargo();
    void notasLargas();
    void lineaCortada_data();
    void lineaCortada();
    void abrirUnaGuardada();
    void borrarTrasPreguntar();
    void editarConF2();
    void filaIlegible();
    void entradaIlegible();
    void fallos_data();
    void fallos();

private:
    // Only builds the path and creates nothing; it needs dir, so it can be called only between
    // init and cleanup.
    fs::path archivo() const { return fs::path(dir->path().toStdString()) / "diario.sqlite"; }
    // Owns the directory on disk, which is deleted with its contents when this is reset. It is
    // declared before diario, so that even without cleanup the journal would be destroyed first.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Diario> diario;
    // The journal's window as the main window opens it (Ctrl+H), handed to `accion`.
    void conDiario(const std::function<void(TDiarioForm*)>& accion);
};

// A new directory for each run means no entry is left over from another test, so the tests can
// count rows exactly.
void TestDiarioForm::init() {
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    diario = std::make_unique<Diario>(archivo());
}

void TestDiarioForm::cleanup() {
    // The journal goes before the directory, so that no Diario is left over a file that is being
    // deleted.
    diario.reset();
    dir.reset();
}

// The callback must be in place before Ctrl+H is sent, since the window it opens is modal and may
// hold up the key click until it closes. A check that fails inside `accion` returns only from
// `accion`, so the window is still closed and the test can end; Qt Test has recorded the failure
// by then.
void TestDiarioForm::conDiario(const std::function<void(TDiarioForm*)>& accion) {
    TMainForm principal(nullptr, diario.get());
    principal.show();
    QVERIFY(QTest::qWaitForWindowActive(&principal));
    bool hecho = false;
    AlAbrirseModal alAbrirse([&](QWidget* modal) {
        auto* f = qobject_cast<TDiarioForm*>(modal);
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Diario de lecturas"));
        // Keys go where a user's would: the list has the keyboard once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTRY_COMPARE(QApplication::focusWidget(), f->lista);
        accion(f);
        hecho = true;
        f->close();
    });
    QTest::keyClick(&principal, Qt::Key_H, Qt::ControlModifier);
    // Retried, so it holds whether the key click returns before the window is up or after it has
    // closed. It fails by timeout if a check on the way to `accion` stopped the callback.
    QTRY_VERIFY(hecho);
}

// Ctrl+D in the reading: the dialog as the user sees it, then kept and said so; kept again,
// the same entry is edited; the reading stays open.
void TestDiarioForm::guardarDesdeLaLectura() {
    // The reading gets the same journal object that todas reads below, so what the dialog saves
    // can be looked up directly.
    LecturaAbierta<> abierta({20, 3, 11, 0, 7}, diario.get());
    QVERIFY(abierta.abrir());
    QCOMPARE(abierta.lectura.acciones->guardarDiario->text().remove('&'),
             QStringLiteral("Guardar en el diario…"));
    QVERIFY(!fs::exists(archivo())); // nothing opened until it is used

    // One whole pass through the dialog: open it with Ctrl+D, type, then accept or cancel. It is
    // run three times on the same open reading, to tell a first save, a cancelled one and a second
    // save apart.
    const auto guardar = [&](const QString& pregunta, const QString& notas, bool aceptar) {
        bool visto = false;
        AlAbrirse<DialogoDiario> alAbrirse([&](DialogoDiario* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Guardar en el diario"));
            QCOMPARE(d->guardar->text().remove('&'), QStringLiteral("Guardar"));
            QCOMPARE(d->cancelar->text(), QStringLiteral("Cancelar"));
            // Focus may arrive a little after the window does, and the key sent below needs it
            // settled, hence the retry.
            QTRY_COMPARE(QApplication::focusWidget(), d->pregunta);
            d->pregunta->setText(pregunta);
            d->notas->setPlainText(notas);
            // Enter in the question saves; Escape cancels.
            QTest::keyClick(d->pregunta, aceptar ? Qt::Key_Return : Qt::Key_Escape);
            // Set last, so it also tells that the checks above passed: a failing one leaves the
            // callback early and the wait on `visto` runs out.
            visto = true;
        });
        abierta.lectura.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&abierta.lectura));
        AvisoBreve* aviso = abierta.lectura.Aviso;
        // The notice may still be up from the previous save; hidden first, it can only be visible
        // later because this save showed it.
        aviso->hide();
        QTest::keyClick(abierta.lectura.ScrollBox1, Qt::Key_D, Qt::ControlModifier);
        QTRY_VERIFY(visto);
        abierta.lectura.activateWindow(); // as a desktop does once the dialog has closed
        if (aceptar)
            QTRY_VERIFY(aviso->isVisible() && aviso->text() == AccionesLectura::guardadaEnDiario);
    };
    guardar(QStringLiteral("¿Qué me espera en el viaje?"), QStringLiteral("Línea uno\nLínea dos"),
            true);
    std::vector<Entrada> e = todas(*diario);
    QCOMPARE(e.size(), std::size_t(1));
    QCOMPARE(e[0].pregunta, std::string("¿Qué me espera en el viaje?"));
    QCOMPARE(e[0].notas, std::string("Línea uno\nLínea dos"));
    QCOMPARE(e[0].cartas, (std::array<int, 5>{20, 3, 11, 0, 7}));
    // The entry is dated when it is saved, so the exact second is unknown; a minute's margin
    // leaves room for a slow machine.
    QVERIFY(std::abs(e[0].fecha - QDateTime::currentSecsSinceEpoch()) < 60);

    // Escape after typing: the new question must not reach the store, so the old one is still read
    // back.
    guardar(QStringLiteral("Otra pregunta"), QString(), false);
    QCOMPARE(todas(*diario)[0].pregunta, std::string("¿Qué me espera en el viaje?"));
    guardar(QStringLiteral("¿Qué me espera en el viaje a Roma?"), QStringLiteral("Al final fui"),
            true);
    e = todas(*diario);
    // Still one entry after two saves: the second changed the row that the first had created
    // instead of adding another.
    QCOMPARE(e.size(), std::size_t(1));
    QCOMPARE(e[0].pregunta, std::string("¿Qué me espera en el viaje a Roma?"));
    QCOMPARE(e[0].notas, std::string("Al final fui"));
    QVERIFY(abierta.lectura.isVisible());
}

// Newest first, each row its date, question and first line of notes, read whole with its place
// in the list; a search narrows it as typed and keeps the entry selected while it is found.
void TestDiarioForm::ventanaDelDiario() {
    // A local time, like the dates shown in the list. The middle entry is 100000 s earlier, that
    // is 1 day, 3 h, 46 min and 40 s, which gives 17 December at 00:57:20 and so the "00:57"
    // expected below.
    const QDateTime cuando(QDate(2026, 12, 18), QTime(4, 44));
    for (Entrada e : {entrada(cuando.toSecsSinceEpoch() - 200000, "Trabajo", {16, 15, 0, 1, 2}),
                      entrada(cuando.toSecsSinceEpoch() - 100000, "", {8, 0, 1, 2, 3},
                              "\n  Una canción\nque no se olvida", Origen::tusCartas),
                      entrada(cuando.toSecsSinceEpoch(), "¿Volverá?", {3, 4, 5, 6, 21})})
        QVERIFY(!diario->guardar(e));
    conDiario([](TDiarioForm* f) {
        QAbstractItemModel* m = f->lista->model();
        QCOMPARE(m->rowCount(), 3);
        QCOMPARE(m->index(0, 0).data().toString(),
                 QStringLiteral("18 de diciembre de 2026, 04:44"));
        QCOMPARE(m->index(0, 0).data(RolFila::pregunta).toString(), QStringLiteral("¿Volverá?"));
        QCOMPARE(m->index(0, 0).data(RolFila::cartas).value<QList<int>>(),
                 (QList<int>{3, 4, 5, 6, 21}));
        // The origin is added to the date only for a reading made with the user's own cards; an
        // empty question is replaced by "Sin pregunta".
        QCOMPARE(m->index(1, 0).data().toString(),
                 QStringLiteral("17 de diciembre de 2026, 00:57, hecha con tus cartas"));
        QCOMPARE(m->index(1, 0).data(RolFila::pregunta).toString(), QStringLiteral("Sin pregunta"));
        // The stored notes begin with a line break and two spaces. The row skips the blank line
        // and the indent and shows only the first line with text.
        QCOMPARE(m->index(1, 0).data(RolFila::notas).toString(), QStringLiteral("Una canción"));
        // The question already ends in "?", so no full stop follows it, whereas "Sin pregunta" in
        // the next check gets one. The last card, index 21, is named without a number. With no
        // notes, the text ends at the cards.
        QCOMPARE(m->index(0, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("1 de 3. 18 de diciembre de 2026, 04:44. ¿Volverá? "
                                "A Favor: IV - El Emperador. En Contra: V - El Sumo Sacerdote. "
                                "Juicio: VI - Los Enamorados. Sentencia: VII - El Carro. "
                                "Síntesis: El Loco."));
        // Here the two lines of the notes are joined by a space, so that they are read as one
        // sentence.
        QVERIFY2(m->index(1, 0)
                     .data(Qt::AccessibleTextRole)
                     .toString()
                     .endsWith(QStringLiteral(
                         ", hecha con tus cartas. Sin pregunta. A Favor: IX - El Hermitaño. "
                         "En Contra: I - El Mago. Juicio: II - La Sacerdotisa. "
                         "Sentencia: III - La Emperatriz. Síntesis: IV - El "
                         "Emperador. Notas: Una canción que no se olvida.")),
                 qPrintable(m->index(1, 0).data(Qt::AccessibleTextRole).toString()));
        QTRY_COMPARE(QApplication::focusWidget(), f->lista);
        QCOMPARE(f->lista->currentIndex().row(), 0);

        // The second entry selected: a search that keeps it keeps it selected, though its row
        // moves up; one that drops it selects the first found; the notes follow.
        QTest::keyClick(f->lista, Qt::Key_Down);
        // The pane keeps the line break but drops the blank start, though the stored text still
        // has it, as the check on `filtro` below shows.
        QCOMPARE(f->notas->toPlainText(), QStringLiteral("Una canción\nque no se olvida"));
        QTest::keyClick(f, Qt::Key_F, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), f->buscar);
        QApplication::processEvents(); // the field's own part of taking the focus comes after
        QTest::keyClicks(f->buscar, QStringLiteral("MAGO"));
        // The search ignores case and looks in the card names. Index 0, "I - El Mago", is in the
        // two older entries and not in the newest, so the selected one moves from row 1 to row 0.
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(elegida(f), 0);
        QCOMPARE(f->filtro->entrada(0).notas, std::string("\n  Una canción\nque no se olvida"));
        QCOMPARE(m->index(0, 0).data(Qt::AccessibleTextRole).toString().left(7),
                 QStringLiteral("1 de 2."));
        // Accents are ignored too: "TÚS" finds the "hecha con tus cartas" of the date line, which
        // only the middle entry has.
        f->buscar->setText(QStringLiteral("TÚS cartas"));
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(elegida(f), 0);
        f->buscar->setText(QStringLiteral("trabajo"));
        QCOMPARE(m->rowCount(), 1);
        // The entry that was selected does not match "trabajo", so the selection passes to the
        // first one found. That one has no notes, and the pane must be emptied and not keep the
        // previous text.
        QCOMPARE(elegida(f), 0);
        QCOMPARE(f->filtro->entrada(0).pregunta, std::string("Trabajo"));
        QCOMPARE(f->notas->toPlainText(), QString());
        // What was found is said, once the typing stops.
        f->aviso->hide();
        // Hidden just before, the notice must appear again by itself, since nothing more is typed.
        QTRY_VERIFY(f->aviso->isVisible());
        QCOMPARE(f->aviso->text(), QStringLiteral("Encontrada 1 lectura."));
        // Added to what is in the field, this makes "trabajox", which no entry contains. With no
        // row left there is nothing to edit, so the button is disabled and the empty-list message
        // takes over.
        QTest::keyClicks(f->buscar, QStringLiteral("x"));
        QCOMPARE(m->rowCount(), 0);
        QVERIFY(f->vacio->isVisible());
        QVERIFY(!f->editar->isEnabled());
        f->aviso->hide();
        QTRY_VERIFY(f->aviso->isVisible());
        QCOMPARE(f->aviso->text(), QStringLiteral("Ninguna lectura guardada tiene «trabajox»."));
        f->buscar->clear();
        QCOMPARE(m->rowCount(), 3);
        // With no match nothing was selected, so the full list starts at its first row; the
        // "Trabajo" entry selected earlier would have been row 2.
        QCOMPARE(elegida(f), 0);
        // Reached again, the entry selected is the current one, which the keys move from.
        QTest::keyClick(f->buscar, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f->lista);
        QCOMPARE(f->lista->currentIndex().row(), 0);
    });
}

// A long journal opens on its first screenful and reads the rest right after: every entry
// is then listed, newest first, the newest still selected, and a search finds the oldest.
void TestDiarioForm::diarioLargo() {
    // Enough entries that the window does not read them all on opening.
    constexpr int n = 250;
    for (int i = 0; i < n; ++i) {
        // One minute apart, so no two dates tie and the order is fixed. The remainder keeps the
        // five cards distinct and in range: i = 20 gives 20, 21, 0, 1, 2. Only the oldest entry
        // has a question, which the search looks for.
        Entrada e = entrada(1700000000 + i * 60, i == 0 ? "La primera de todas" : "",
                            {i % 22, (i + 1) % 22, (i + 2) % 22, (i + 3) % 22, (i + 4) % 22});
        QVERIFY(!diario->guardar(e));
    }
    conDiario([](TDiarioForm* f) {
        // Retried because the remaining entries arrive once the window is already open; the checks
        // that follow need the complete list.
        QTRY_COMPARE(f->filtro->rowCount(), n);
        for (int fila = 1; fila < n; ++fila)
            QVERIFY(f->modelo->entrada(fila - 1).fecha > f->modelo->entrada(fila).fecha);
        // Rows added after the opening must not move the current one away from the newest.
        QCOMPARE(f->lista->currentIndex().row(), 0);
        QTest::keyClick(f, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(f->buscar, QStringLiteral("primera"));
        QCOMPARE(f->filtro->rowCount(), 1);
        QCOMPARE(f->filtro->entrada(0).pregunta, std::string("La primera de todas"));
    });
}

// Notes longer than a list holds: their start shown when selected, the whole once the pane is
// reached; found by a word at their end.
void TestDiarioForm::notasLargas() {
    // The word comes after largoEnLista + 100 letters, well past the point where the list cuts the
    // notes. Finding it therefore shows that the search reads the stored text and not just the
    // shortened copy.
    const std::string notas = std::string(largoEnLista + 100, 'n') + " paraguas";
    for (Entrada e : {entrada(1700000000, "Larga", {0, 1, 2, 3, 4}, notas),
                      entrada(1700100000, "Corta", {5, 6, 7, 8, 9})})
        QVERIFY(!diario->guardar(e));
    conDiario([&](TDiarioForm* f) {
        // "Corta" is newer and takes row 0, so the long entry is row 1, where the Down key goes
        // next.
        QVERIFY(f->filtro->entrada(1).recortada);
        QTest::keyClick(f->lista, Qt::Key_Down);
        // The cut falls within the run of n's, so the pane ends in one of them and the ellipsis.
        QVERIFY(f->notas->toPlainText().endsWith(QStringLiteral("n…")));
        QTest::keyClick(f->lista, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f->notas);
        // Giving the pane the focus is what replaces the shortened text with the whole, with no
        // ellipsis left.
        QCOMPARE(f->notas->toPlainText().toStdString(), notas);
        f->buscar->setText(QStringLiteral("paraguas"));
        QCOMPARE(f->filtro->rowCount(), 1);
        QCOMPARE(f->filtro->entrada(0).pregunta, std::string("Larga"));
    });
}

// A row's line keeps what fits, in whole characters, and ends with an ellipsis drawn inside
// the width, whatever the script.
void TestDiarioForm::lineaCortada_data() {
    // Each row gives a text and a width in pixels: one that fits, one cut midway, one with room
    // for almost nothing, and two whose scripts make a cut harder.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ancho");
    const QString larga = QStringLiteral("12 ene 2026, 21:40 — ¿Volverá a llamarme después del "
                                         "verano? — XIII - La Muerte, El Loco, XXI - El Mundo");
    QTest::newRow("cabe") << QStringLiteral("3 feb 2026 — Sin pregunta") << 600;
    QTest::newRow("cortada") << larga << 240;
    QTest::newRow("casi nada") << larga << 4;
    QTest::newRow("de derecha a izquierda")
        << QStringLiteral("12 ene 2026 — هل سيعود؟ שאלה ארוכה מאוד על העבודה — El Loco") << 150;
    // These characters take two UTF-16 units each, and QString counts units, so a cut at an
    // arbitrary unit could leave half a character.
    QTest::newRow("fuera del plano básico")
        << QStringLiteral("12 ene 2026 — 🌙🌙🌙 𝔏𝔞 𝔩𝔲𝔫𝔞 𝔫𝔲𝔢𝔳𝔞 — XVIII - La Luna") << 140;
}

void TestDiarioForm::lineaCortada() {
    QFETCH(QString, texto);
    QFETCH(int, ancho);
    const QFont fuente = QApplication::font();
    const LineaCortada c = cortarLinea(texto, fuente, ancho);
    // The union of the boxes of the glyph runs gives how far right the line really reaches, the
    // ellipsis included.
    QRectF tinta;
    for (const QGlyphRun& g : c.glifos)
        tinta |= g.boundingRect();
    // One pixel is allowed for rounding.
    QVERIFY2(tinta.right() <= ancho + 1, qPrintable(QString::number(tinta.right())));
    // Qt's own eliding, with the same font and width, is the reference; getting the text back
    // unchanged means that it fits.
    const QString qt = QFontMetricsF(fuente).elidedText(texto, Qt::ElideRight, ancho);
    if (qt == texto) {
        QCOMPARE(c.corte, texto.size());
    } else {
        // As many characters as Qt's own eliding keeps, give or take a kerning pair.
        QVERIFY(c.corte < texto.size());
        // One is taken off for the ellipsis that Qt adds. If Qt returns 30 units, 29 are text, and
        // a cut at 28, 29 or 30 passes. If Qt returns an empty text, the reference is -1 and a cut
        // at 0 still passes.
        QVERIFY2(std::abs(c.corte - (qt.size() - 1)) <= 1,
                 qPrintable(QStringLiteral("%1 / «%2»").arg(c.corte).arg(qt)));
    }
}

// Enter opens the entry as it was read, headed by its date and question, its notes after the
// five positions, "Cerrar" to go back to the journal.
void TestDiarioForm::abrirUnaGuardada() {
    // Kept in a variable, so that its cards, date and id can be compared with those of the reading
    // that opens.
    Entrada guardada =
        entrada(1700000000, "¿Llegará el dinero?", {21, 12, 9, 0, 13}, "Llegó en marzo.");
    QVERIFY(!diario->guardar(guardada));
    conDiario([&](TDiarioForm* f) {
        bool vista = false;
        AlAbrirse<TLecturaForm> alAbrirse([&](TLecturaForm* l) {
            // A fresh deck serves as the reference: the stored indices look up each card's name,
            // and its text depends on the position k as well as on the card.
            vcartas b;
            for (int k = 0; k < numPosiciones; ++k) {
                const carta& c = b.cartas[std::size_t(guardada.cartas[std::size_t(k)])];
                QCOMPARE(l->filas[std::size_t(k)].nombre->text(), QString::fromStdString(c.nombre));
                QCOMPARE(l->filas[std::size_t(k)].texto->text(),
                         QString::fromStdString(textoPara(c, k)));
            }
            QVERIFY2(l->StaticText16->text().contains(QStringLiteral("¿Llegará el dinero?")),
                     qPrintable(l->StaticText16->text()));
            QCOMPARE(l->lectura().cuando.toSecsSinceEpoch(), guardada.fecha);
            QCOMPARE(l->lectura().id, guardada.id);
            QCOMPARE(l->BitBtn1->text(), QStringLiteral("Cerrar"));
            // Only the visible labels are gathered, so that text held in a hidden one cannot make
            // the check on the notes pass.
            QStringList textos;
            for (const TStaticText* t : l->ScrollBox1->widget()->findChildren<TStaticText*>())
                if (t->isVisible())
                    textos << t->text();
            QVERIFY2(textos.contains(QStringLiteral("Llegó en marzo.")),
                     qPrintable(textos.join('|')));
            QVERIFY2(l->accessibleDescription().endsWith(QStringLiteral("Notas: Llegó en marzo.")),
                     qPrintable(l->accessibleDescription()));
            vista = true;
            l->close();
        });
        QTest::keyClick(f->lista, Qt::Key_Return);
        QTRY_VERIFY(vista);
    });
}

// Delete asks about the selected entry, here the newest, "Segunda". The first pass cancels and
// must leave both entries; the second confirms, and the same entry must be gone from the store as
// well as from the list.
void TestDiarioForm::borrarTrasPreguntar() {
    for (Entrada e : {entrada(1700000000, "Primera", {0, 1, 2, 3, 4}),
                      entrada(1700100000, "Segunda", {5, 6, 7, 8, 9})})
        QVERIFY(!diario->guardar(e));
    conDiario([&](TDiarioForm* f) {
        for (const bool borrar : {false, true}) {
            bool preguntado = false;
            AlAbrirse<QMessageBox> alAbrirse([&](QMessageBox* caja) {
                QVERIFY2(caja->text().contains(QStringLiteral("Segunda")),
                         qPrintable(caja->text()));
                // The button is found by its label, so this also checks the words that the user
                // chooses between.
                for (QAbstractButton* b : caja->buttons())
                    if (b->text() ==
                        (borrar ? QStringLiteral("Borrar") : QStringLiteral("Cancelar")))
                        b->click();
                preguntado = true;
            });
            QTest::keyClick(f->lista, Qt::Key_Delete);
            QTRY_VERIFY(preguntado);
            QCOMPARE(todas(*diario).size(), std::size_t(borrar ? 1 : 2));
        }
        QCOMPARE(f->filtro->rowCount(), 1);
        QCOMPARE(f->filtro->entrada(0).pregunta, std::string("Primera"));
        // The row deleted was the first, so the entry that takes its place must become current, or
        // the keys would have nowhere to start from.
        QCOMPARE(f->lista->currentIndex().row(), 0);
        QTRY_COMPARE(f->aviso->text(), TDiarioForm::borrada);
        QVERIFY(f->aviso->isVisible());
    });
}

// F2 edits the entry in "Editar la lectura": kept, the row shows it and it is said so.
void TestDiarioForm::editarConF2() {
    for (Entrada e : {entrada(1700000000, "Primera", {0, 1, 2, 3, 4}),
                      entrada(1700100000, "Segunda", {5, 6, 7, 8, 9})})
        QVERIFY(!diario->guardar(e));
    conDiario([&](TDiarioForm* f) {
        // Down goes to row 1, the older entry, "Primera", which is the one the dialog must then
        // show.
        QTest::keyClick(f->lista, Qt::Key_Down);
        bool visto = false;
        AlAbrirse<DialogoDiario> alAbrirse([&](DialogoDiario* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Editar la lectura"));
            QCOMPARE(d->pregunta->text(), QStringLiteral("Primera"));
            d->notas->setPlainText(QStringLiteral("Salió bien"));
            QTest::keyClick(d->pregunta, Qt::Key_Return);
            visto = true;
        });
        QTest::keyClick(f->lista, Qt::Key_F2);
        QTRY_VERIFY(visto);
        // The same place in the store and in the list: the entry keeps its date when edited, since
        // one redated to now would have moved to the front.
        QCOMPARE(todas(*diario)[1].notas, std::string("Salió bien"));
        QCOMPARE(f->lista->currentIndex().row(), 1);
        QCOMPARE(f->lista->currentIndex().data(RolFila::notas).toString(),
                 QStringLiteral("Salió bien"));
        QCOMPARE(f->notas->toPlainText(), QStringLiteral("Salió bien"));
        QTRY_COMPARE(f->aviso->text(), TDiarioForm::cambiada);
    });
}

// A row of the file that makes no reading is listed with what can be shown, and says so.
void TestDiarioForm::filaIlegible() {
    // The entry is given to the model by hand, without a file. Here -1 marks a card that could not
    // be read, and a date of 0 is shown as "Sin fecha".
    Entrada e = entrada(0, "¿Y esto?", {-1, 3, -1, 5, 6});
    e.id = 7;
    e.legible = false;
    ModeloDiario modelo;
    modelo.poner({e});
    const QModelIndex i = modelo.index(0);
    QCOMPARE(i.data().toString(), QStringLiteral("Sin fecha"));
    QCOMPARE(i.data(RolFila::pregunta).toString(), QStringLiteral("¿Y esto?"));
    // The warning takes the place of the notes in the row, while the spoken text begins with it,
    // so it is heard before the rest.
    QCOMPARE(i.data(RolFila::notas).toString(), lecturaDanada);
    // The -1 values stay in the list, so each readable card keeps its position.
    QCOMPARE(i.data(RolFila::cartas).value<QList<int>>(), (QList<int>{-1, 3, -1, 5, 6}));
    QCOMPARE(i.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Lectura dañada: solo se puede borrar. Sin fecha. ¿Y esto? "
                            "A Favor: carta ilegible. En Contra: IV - El Emperador. "
                            "Juicio: carta ilegible. Sentencia: VI - Los Enamorados. "
                            "Síntesis: VII - El Carro."));
}

// Rows no reading can come from, as a hand-edited file has them: listed, told when opened or
// edited, and deleted; nothing is laid out from them.
void TestDiarioForm::entradaIlegible() {
    // Saving a good entry through the journal creates the file and its table, which the SQL below
    // needs.
    Entrada buena = entrada(1700000000, "Buena", {0, 1, 2, 3, 4});
    QVERIFY(!diario->guardar(buena));
    // The journal is let go before the file is changed through another connection, and a new one
    // is made afterwards.
    diario.reset();
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(archivo().string().c_str(), &db), SQLITE_OK);
    QCOMPARE(
        sqlite3_exec(db,
                     "PRAGMA ignore_check_constraints = 1;"
                     "INSERT INTO lecturas (fecha, pregunta, notas, a_favor, en_contra, juicio,"
                     " sentencia, sintesis) VALUES (1700000100, 'Carta 22', '', 22, 1, 2, 3, 4),"
                     " (1700000200, 'Cinco treses', '', 3, 3, 3, 3, 3)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    diario = std::make_unique<Diario>(archivo());
    conDiario([&](TDiarioForm* f) {
        QCOMPARE(f->modelo->rowCount(), 3);
        // The two inserted rows have later dates than the good one, so they are rows 0 and 1 and
        // "Buena" is row 2.
        for (int fila : {0, 1}) {
            QVERIFY(!f->modelo->entrada(fila).legible);
            QCOMPARE(f->modelo->index(fila).data(RolFila::notas).toString(), lecturaDanada);
            vcartas b;
            const auto antes = b.orden;
            ponerCartas(b, f->modelo->entrada(fila));
            // Laying out an unreadable entry must leave the deck exactly as it was, not partly
            // rearranged.
            QVERIFY(b.orden == antes);
        }
        f->lista->setCurrentIndex(f->filtro->index(0, 0));
        // The window is modal itself: the box is the modal over it.
        const auto alAbrirseCaja = [](QTimer& t, const std::function<void(QMessageBox*)>& accion) {
            // Checked every 10 ms because the journal window is already the active modal; until
            // the box opens the cast gives null and the timer goes on. `accion` is captured by
            // copy, as the parameter is gone once this function returns, while the timer belongs
            // to the caller and must outlive the wait.
            t.setInterval(10);
            QObject::connect(&t, &QTimer::timeout, &t, [&t, accion] {
                if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    // Stopped before acting, so that the same box is not handled a second time.
                    t.stop();
                    accion(caja);
                }
            });
            t.start();
        };
        // Opening with Enter and then editing with the button: both must be refused with the same
        // explanation. `dicho` is new in each pass, so the first box cannot satisfy the second
        // wait.
        for (const bool editar : {false, true}) {
            QString dicho;
            QTimer t;
            alAbrirseCaja(t, [&](QMessageBox* caja) {
                dicho = caja->text();
                caja->close();
            });
            if (editar)
                f->editar->click();
            else
                QTest::keyClick(f->lista, Qt::Key_Return);
            QTRY_VERIFY(!dicho.isEmpty());
            QVERIFY2(dicho.contains(QStringLiteral("solo se puede borrar")), qPrintable(dicho));
        }
        QTimer t;
        alAbrirseCaja(t, [](QMessageBox* caja) {
            for (QAbstractButton* b : caja->buttons())
                if (b->text() == QStringLiteral("Borrar"))
                    b->click();
        });
        QTest::keyClick(f->lista, Qt::Key_Delete);
        // Row 0, "Cinco treses", is the one deleted; the good entry and "Carta 22" remain.
        QTRY_COMPARE(todas(*diario).size(), std::size_t(2));
    });
}

// `caso` picks how fallos prepares the path: 0 a folder that cannot exist, 1 a newer version, 2 a
// file that is no database, 3 another program's database. `mensaje` is the part of the message
// that must appear.
void TestDiarioForm::fallos_data() {
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("mensaje");
    // Named by the part of its path that is a file, the one that really failed.
    QTest::newRow("carpeta imposible")
        << 0
        << QStringLiteral("No se ha podido guardar la lectura en el diario: su carpeta iría "
                          "dentro de «%1», que no es una carpeta.\n");
    QTest::newRow("de una versión más reciente")
        << 1 << "es de una versión más reciente de Vironda";
    QTest::newRow("de otro programa")
        << 3
        << "No se ha podido guardar la lectura en el diario: en su lugar hay un archivo de "
           "otro programa. No se ha tocado";
    QTest::newRow("dañado, apartado")
        << 2
        << "Se ha apartado, sin borrar nada, y se ha empezado uno nuevo; no se ha podido "
           "salvar ninguna de sus lecturas.\nApartado: diario.";
}

// What the user is told, from the real store; the reading stays open.
void TestDiarioForm::fallos() {
    QFETCH(int, caso);
    QFETCH(QString, mensaje);
    // The journal made in init is left unused here; the test opens its own over this path once the
    // file has been prepared.
    fs::path ruta = archivo();
    if (caso == 0) {
        // The directory differs in each run and does not exist yet when the data rows are built,
        // so its path is filled in here.
        mensaje = mensaje.arg(QDir::toNativeSeparators(dir->path() + QStringLiteral("/archivo")));
        // An ordinary file stands where a folder would be needed, so "vironda" cannot be created
        // under it.
        std::ofstream(fs::path(dir->path().toStdString()) / "archivo") << "x";
        ruta = fs::path(dir->path().toStdString()) / "archivo" / "vironda" / "diario.sqlite";
    } else if (caso == 1) {
        {
            // The inner block destroys this journal before the file's header is changed by hand.
            Diario d(ruta);
            Entrada e = entrada(1, "x", {0, 1, 2, 3, 4});
            QVERIFY(!d.guardar(e));
        }
        // The version in the header, at offset 60, big-endian.
        std::fstream f(ruta, std::ios::in | std::ios::out | std::ios::binary);
        // The version takes bytes 60 to 63, so 63 is the lowest one: with the other three at zero,
        // writing 99 there makes the version 99.
        f.seekp(63);
        f.put(char(99));
    } else if (caso == 3) {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(ruta.string().c_str(), &db), SQLITE_OK);
        // A valid SQLite file, but with a foreign table and application id, so it must be refused
        // and not treated as damaged.
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE facturas (n); PRAGMA application_id = 1234",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    } else {
        std::ofstream(ruta) << "Esto no es un diario";
    }
    Diario otro(ruta);
    LecturaAbierta<> abierta({0, 1, 2, 3, 4}, &otro);
    QVERIFY(abierta.abrir());
    QString dicho, quedo;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    bool escrita = false;
    AlAbrirseModal alAbrirse([&](QWidget* modal) {
        auto* d = qobject_cast<DialogoDiario*>(modal);
        // This is called for whatever modal opens; the cast passes over the message box, and
        // `escrita` keeps the question from being typed and sent twice.
        if (d && !escrita) {
            escrita = true;
            d->pregunta->setText(QStringLiteral("¿Saldrá bien?"));
            QTest::keyClick(d->pregunta, Qt::Key_Return);
        }
    });
    // The message box that follows is read and closed; the dialog it was over is still there,
    // with what was typed, and is then cancelled.
    QTimer vigia;
    vigia.setInterval(10);
    connect(&vigia, &QTimer::timeout, [&] {
        // Until the message has been read, the dialog is left alone; only once `dicho` has text
        // does finding it on top mean that it survived the failure.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* caja = qobject_cast<QMessageBox*>(modal)) {
            dicho = textoDeCaja(caja);
            icono = caja->icon();
            caja->close();
        } else if (auto* d = qobject_cast<DialogoDiario*>(modal); d && !dicho.isEmpty()) {
            quedo = d->pregunta->text();
            d->reject();
        }
    });
    vigia.start();
    QTest::keyClick(abierta.lectura.ScrollBox1, Qt::Key_D, Qt::ControlModifier);
    QTRY_VERIFY(!dicho.isEmpty());
    QVERIFY2(dicho.contains(mensaje), qPrintable(dicho));
    QCOMPARE(icono, QMessageBox::Warning);
    // The file's folder on a line of its own, whole; the journal's path when that folder is
    // not there.
    const QString nativa = QDir::toNativeSeparators(
        QString::fromStdString((caso == 0 ? ruta : ruta.parent_path()).string()));
    // When the folder cannot exist, the message ends with the journal's full path; otherwise it
    // ends with the folder that holds the file.
    QVERIFY2(
        dicho.endsWith((caso == 0 ? QStringLiteral("\nDiario: ") : QStringLiteral("\nCarpeta: ")) +
                       nativa),
        qPrintable(dicho));
    if (caso != 2) // a damaged file is set aside and the reading kept in a new journal
        QTRY_COMPARE(quedo, QStringLiteral("¿Saldrá bien?"));
    // The timer must still be running here, as it is what closes the box and cancels the dialog.
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    vigia.stop();
    QVERIFY(abierta.lectura.isVisible());
    std::vector<Entrada> e;
    // A new journal over the same path reads what is really on disk. Only the damaged file gives
    // way to a new journal with the reading in it; in the other cases no entry is found.
    Diario(ruta).listar(e);
    QCOMPARE(e.size(), std::size_t(caso == 2 ? 1 : 0));
}

// The test class has Q_OBJECT and is defined in a .cpp, so the code moc generates for it has to be
// included below, after the definition.
VIRONDA_TEST_MAIN(TestDiarioForm)
#include "tst_diarioform.moc"

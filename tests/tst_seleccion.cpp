/*
 * Checks the rules for picking five cards without opening a window: Seleccion gets a recorder that
 * stands in for the window's effects. A test calls elegir with slot numbers, the rules call back
 * into the recorder, and the test compares what was recorded with the public state of Seleccion.
 * The fifth pick shows the reading and then resets everything within the same elegir call. Hooks
 * in the recorder let a test look at the state, pick again or throw in the middle of that call.
 */
#include "Seleccion.h"

#include <QtTest>

#include <functional>
#include <set>
#include <stdexcept>

namespace {

// Records every effect the picking rules ask of their window.
struct Registro final : EfectosSeleccion {
    // Value-initialised, and one test expects Dorso::normal in a slot that was never painted, so
    // normal has to be the enumerator with value zero.
    std::array<Dorso, numCartas> dorsos{};
    std::vector<int> dorsosNormales; // slots turned back, in order
    QStringList mensajes;
    QStringList errores;
    int lecturas = 0;
    std::function<void(const vcartas&)> alMostrarLectura;
    std::function<void(int, Dorso)> alPonerDorso; // may throw, as a failing window would

    // The hook runs before anything is recorded, so when it throws the slot keeps its former back,
    // like a window that failed before painting.
    void ponerDorso(int slot, Dorso dorso) override {
        if (alPonerDorso)
            alPonerDorso(slot, dorso);
        dorsos[std::size_t(slot)] = dorso;
        if (dorso == Dorso::normal)
            dorsosNormales.push_back(slot);
    }
    void mostrarInformacion(const std::string& mensaje) override {
        mensajes << QString::fromStdString(mensaje);
    }
    // Counted before the hook runs, so a reading that fails halfway still counts as one opened.
    void mostrarLecturaModal(const vcartas& baraja) override {
        ++lecturas;
        if (alMostrarLectura)
            alMostrarLectura(baraja);
    }
    // Rethrowing is the way to reach the exception behind the pointer, which must not be null.
    // Only types derived from std::exception are caught; another would leave this function.
    void mostrarError(std::exception_ptr fallo) override {
        try {
            std::rethrow_exception(fallo);
        } catch (const std::exception& e) {
            errores << e.what();
        }
    }
};

} // namespace

class TestSeleccion : public QObject {
    Q_OBJECT
private slots:
    void eleccionRepetida_data();
    void eleccionRepetida();
    void fueraDeRangoNoHaceNada();
    void quintaEleccionAbreLaLectura();
    void reinicioDejaTodoComoAlEmpezar();
    void nadaSeEligeConLaLecturaAbierta();
    void unErrorNoDejaElJuegoAtascado_data();
    void unErrorNoDejaElJuegoAtascado();
};

void TestSeleccion::eleccionRepetida_data() {
    QTest::addColumn<QList<int>>("antes");
    QTest::addColumn<int>("repetida");
    QTest::newRow("una carta") << QList<int>{5} << 5;
    // With four picked, repeating slot 11 must not pass for the fifth pick and open a reading.
    QTest::newRow("con cuatro elegidas") << QList<int>{0, 11, 21, 10} << 11;
}

void TestSeleccion::eleccionRepetida() {
    QFETCH(QList<int>, antes);
    QFETCH(int, repetida);
    Registro r;
    Seleccion sel(r);
    for (int s : antes)
        sel.elegir(s);
    // A copy, as elegir works on the original array and the two are compared afterwards.
    const auto seleccionAntes = sel.baraja.seleccion;

    sel.elegir(repetida);

    QCOMPARE(r.mensajes, QStringList{"La carta ya se ha seleccionado, por favor elige otra"});
    QCOMPARE(sel.numSel, int(antes.size()));
    QCOMPARE(r.lecturas, 0);
    QCOMPARE(sel.baraja.seleccion, seleccionAntes);
    QVERIFY(sel.seleccionada[std::size_t(repetida)]);
    QCOMPARE(r.dorsos[std::size_t(repetida)], Dorso::seleccionado);
}

// The two values tried are the nearest ones outside the valid slots, 0 to numCartas - 1. They are
// ignored without a message.
void TestSeleccion::fueraDeRangoNoHaceNada() {
    Registro r;
    Seleccion sel(r);
    sel.elegir(-1);
    sel.elegir(numCartas);
    QCOMPARE(sel.numSel, 0);
    QVERIFY(r.mensajes.isEmpty());
}

void TestSeleccion::quintaEleccionAbreLaLectura() {
    Registro r;
    Seleccion sel(r);
    const QList<int> elegidas{3, 17, 0, 21, 9};
    QList<int> cartasLeidas;
    // The checks run inside the fifth elegir, because the reset that follows the reading clears
    // numSel and the backs. A failed QCOMPARE here leaves only the lambda, though the test still
    // counts as failed.
    r.alMostrarLectura = [&](const vcartas& b) {
        QCOMPARE(&b, &sel.baraja);
        QCOMPARE(sel.numSel, numPosiciones);
        for (int s : elegidas)
            QCOMPARE(r.dorsos[std::size_t(s)], Dorso::seleccionado); // the fifth one too
        for (int k = 0; k < numPosiciones; ++k) {
            QCOMPARE(b.seleccion[std::size_t(k)], elegidas[k]);
            // A slot is not a card number: orden gives the card lying in each slot, and
            // numeroEnPosicion has to follow the same path from position to slot to card.
            const int c = b.orden[std::size_t(elegidas[k])];
            QCOMPARE(b.numeroEnPosicion(k), c);
            cartasLeidas << c;
        }
        const carta* cs = b.cartas.data();
        // Addresses are compared, not words: textoEnPosicion must return a reference to the field
        // of the card itself, and the position chooses which of the five fields.
        QCOMPARE(&b.textoEnPosicion(0), &cs[cartasLeidas[0]].favor);
        QCOMPARE(&b.textoEnPosicion(1), &cs[cartasLeidas[1]].contra);
        QCOMPARE(&b.textoEnPosicion(2), &cs[cartasLeidas[2]].juicio);
        QCOMPARE(&b.textoEnPosicion(3), &cs[cartasLeidas[3]].sentencia);
        QCOMPARE(&b.textoEnPosicion(4), &cs[cartasLeidas[4]].sintesis);
    };

    for (int i = 0; i < 4; ++i) {
        sel.elegir(elegidas[i]);
        QCOMPARE(r.lecturas, 0);
    }
    sel.elegir(elegidas[4]);

    QCOMPARE(r.lecturas, 1);
    // Five different slots must hold five different cards. It also shows that the hook reached the
    // end of its loop, since otherwise the set would be smaller.
    QCOMPARE(std::set<int>(cartasLeidas.begin(), cartasLeidas.end()).size(), std::size_t(5));
    QVERIFY(r.mensajes.isEmpty());
}

void TestSeleccion::reinicioDejaTodoComoAlEmpezar() {
    Registro r;
    Seleccion sel(r);
    for (int s : {1, 2, 3, 4, 5})
        sel.elegir(s);
    QCOMPARE(r.lecturas, 1);

    std::vector<int> todos(numCartas);
    std::iota(todos.begin(), todos.end(), 0);
    // The match is exact, so the reset turns each slot once, whether it was picked or not, and
    // nothing before it asks for a normal back.
    QCOMPARE(r.dorsosNormales, todos); // every slot, in slot order
    QCOMPARE(sel.numSel, 0);
    for (int s = 0; s < numCartas; ++s) {
        QVERIFY(!sel.seleccionada[std::size_t(s)]);
        QCOMPARE(r.dorsos[std::size_t(s)], Dorso::normal);
    }

    // The slots just used can be picked again, and a second reading follows.
    for (int s : {5, 4, 3, 2, 1})
        sel.elegir(s);
    QVERIFY(r.mensajes.isEmpty());
    QCOMPARE(r.lecturas, 2);
}

void TestSeleccion::nadaSeEligeConLaLecturaAbierta() {
    // A screen reader's press action can reach a card while the reading is up.
    Registro r;
    Seleccion sel(r);
    const std::array<int, numPosiciones> elegidas{3, 17, 0, 21, 9};
    // Calls elegir again from within the fifth elegir, which has not returned yet. Both picks have
    // to be dropped while the reading is up, leaving the five chosen slots as they were.
    r.alMostrarLectura = [&](const vcartas& b) {
        for (int s : {4, 17}) // one free card, one already picked
            sel.elegir(s);
        QCOMPARE(sel.numSel, numPosiciones);
        QCOMPARE(b.seleccion, elegidas);
        QVERIFY(!sel.seleccionada[4]);
        QCOMPARE(r.dorsos[4], Dorso::normal);
    };
    for (int s : elegidas)
        sel.elegir(s);
    QCOMPARE(r.lecturas, 1);
    // Slot 17 was already picked and would normally bring the message about a repeated card;
    // during a reading even that is left out.
    QVERIFY(r.mensajes.isEmpty());
}

// Whatever fails during a pick, a reading or the reset after it, nothing is thrown out of the
// rules (they run inside the window's event handlers): the error is shown once, and the user
// can go on playing.
void TestSeleccion::unErrorNoDejaElJuegoAtascado_data() {
    QTest::addColumn<QString>("donde");
    QTest::newRow("al mostrar la lectura") << "lectura";
    QTest::newRow("al marcar la carta") << "marcar";
    QTest::newRow("al dar la vuelta a las cartas") << "reiniciar";
}

void TestSeleccion::unErrorNoDejaElJuegoAtascado() {
    QFETCH(QString, donde);
    Registro r;
    Seleccion sel(r);
    bool fallar = true;
    r.alMostrarLectura = [&](const vcartas&) {
        // std::exchange returns true once and then leaves false, so the failure happens a single
        // time and later picks work. It stands after the comparison so that a row with another
        // donde doesn't use it up.
        if (donde == "lectura" && std::exchange(fallar, false))
            throw std::runtime_error("la lectura falló");
    };
    r.alPonerDorso = [&](int slot, Dorso d) {
        // Slot 9 is the fifth pick, so this fails before any reading has opened.
        if (donde == "marcar" && slot == 9 && d == Dorso::seleccionado &&
            std::exchange(fallar, false))
            throw std::runtime_error("el dorso falló");
        // Slot 0 comes first in the reset, so the failure strikes with all the other slots still
        // to be turned.
        if (donde == "reiniciar" && slot == 0 && d == Dorso::normal && std::exchange(fallar, false))
            throw std::runtime_error("el dorso falló");
    };
    for (int s : {3, 17, 0, 21, 9})
        sel.elegir(s);
    QCOMPARE(r.errores, QStringList{donde == "lectura" ? "la lectura falló" : "el dorso falló"});

    if (donde == "marcar") {
        // A pick whose back can't be marked is undone: the four earlier ones stay and slot 9 is
        // free again.
        QCOMPARE(sel.numSel, 4);
        QVERIFY(!sel.seleccionada[9]);
    } else {
        // After a failed reading or a failed turn the reset still goes through to the end, and
        // slot 0 is free even though its back was not turned.
        QCOMPARE(sel.numSel, 0);
        for (int s = 0; s < numCartas; ++s) {
            QVERIFY(!sel.seleccionada[std::size_t(s)]);
            if (s != 0) // the one whose back failed to turn
                QCOMPARE(r.dorsos[std::size_t(s)], Dorso::normal);
        }
    }
    // Card 9 can be picked now, and the next fifth pick opens a reading as usual.
    for (int s : donde == "marcar" ? QList<int>{9} : QList<int>{9, 1, 2, 4, 5})
        sel.elegir(s);
    QVERIFY(r.mensajes.isEmpty());
    QCOMPARE(r.errores.size(), 1);
    // With "marcar" the failed pick opened nothing, so only the last reading counts. In the other
    // two rows the first reading had opened before the failure, which makes two.
    QCOMPARE(r.lecturas, donde == "marcar" ? 1 : 2);
    QCOMPARE(sel.numSel, 0);
}

// No application object is created: the rules and the recorder need neither an event loop nor a
// window.
QTEST_APPLESS_MAIN(TestSeleccion)
#include "tst_seleccion.moc"

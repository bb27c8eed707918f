/*
 * Puts journal entries into words and converts between an entry and a reading. The short wordings
 * feed the long ones: the row line and the screen reader's text both join date, question and
 * cards, with the damage notice in front. lecturaDe lays the entry's cards in a fresh set and lets
 * Lectura::de take names and texts from it, while entradaDe stores only the card numbers.
 */
#include "TextoDelDiario.h"

#include <QFontMetrics>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <numeric>

namespace {

const QLocale& espanol() {
    static const QLocale es(QLocale::Spanish, QLocale::Spain);
    return es;
}

// The catalogue, for the names; the same for every entry.
const vcartas& catalogo() {
    static const vcartas baraja;
    return baraja;
}

// An entry can carry numbers outside the catalogue, so nombreDe asks this before it indexes.
bool cartaValida(int c) {
    return c >= 0 && c < numCartas;
}

QString nombreDe(int c) {
    return cartaValida(c) ? QString::fromStdString(catalogo().cartas[std::size_t(c)].nombre)
                          : QStringLiteral("carta ilegible");
}

// A heading without its padding and colon: " A Favor:" -> "A Favor".
QString titulo(int k) {
    QString t = QString::fromUtf8(titulosPosicion[std::size_t(k)]).trimmed();
    if (t.endsWith(u':'))
        t.chop(1);
    return t;
}

// Ends `texto` as a sentence, unless it ends in a mark of its own.
QString frase(QString texto) {
    // simplified() also turns line breaks into spaces, so notes of several lines are read as one
    // run. "Sin pregunta" then gains a full stop, "¿Qué hago?" keeps its own mark, and an empty
    // text stays empty.
    texto = texto.simplified();
    if (!texto.isEmpty() && !QStringLiteral(".?!…:;»\"").contains(texto.back()))
        texto += u'.';
    return texto;
}

QDateTime cuando(std::int64_t fecha) {
    // The result is in local time, so the hour shown follows the machine's time zone.
    return QDateTime::fromSecsSinceEpoch(fecha);
}

} // namespace

bool seVeDanada(const Entrada& e) {
    return !e.legible;
}

QString fechaEnPalabras(std::int64_t fecha) {
    // Zero and negative seconds count as no date, so they never show as a day in 1970 or before.
    if (fecha <= 0)
        return QStringLiteral("Sin fecha");
    return espanol().toString(cuando(fecha), QStringLiteral("d 'de' MMMM 'de' yyyy, HH:mm"));
}

QString fechaYOrigenDe(const Entrada& e) {
    return conOrigen(fechaEnPalabras(e.fecha), e.origen);
}

QString preguntaDe(const Entrada& e) {
    const QString p = QString::fromStdString(e.pregunta).simplified();
    return p.isEmpty() ? QStringLiteral("Sin pregunta") : p;
}

QString primeraLineaDeNotas(const Entrada& e) {
    for (const QString& linea : QString::fromStdString(e.notas).split(u'\n'))
        if (const QString l = linea.simplified(); !l.isEmpty())
            return l;
    return QString();
}

QString cartasDe(const Entrada& e) {
    QStringList nombres;
    for (int c : e.cartas)
        nombres << nombreDe(c);
    return nombres.join(QStringLiteral(", "));
}

QString lineaDelDiario(const Entrada& e) {
    // All three parts go in with one arg() call, so a "%2" typed in the question is not taken for
    // a marker.
    const QString linea =
        QStringLiteral("%1 — %2 — %3").arg(fechaYOrigenDe(e), preguntaDe(e), cartasDe(e));
    return seVeDanada(e) ? QStringLiteral("Lectura dañada — ") + linea : linea;
}

QString textoAccesible(const Entrada& e) {
    QStringList partes{frase(fechaYOrigenDe(e)), frase(preguntaDe(e))};
    if (seVeDanada(e))
        partes.prepend(lecturaDanada);
    for (int k = 0; k < numPosiciones; ++k)
        partes << frase(
            QStringLiteral("%1: %2").arg(titulo(k), nombreDe(e.cartas[std::size_t(k)])));
    // Blank notes add nothing, not even the word "Notas".
    if (const QString notas = QString::fromStdString(e.notas).simplified(); !notas.isEmpty())
        partes << frase(QStringLiteral("Notas: %1").arg(notas));
    return partes.join(u' ');
}

QString encabezadoDelDiario(const Lectura& l, const QFont& fuente, int ancho) {
    const QFontMetrics m(fuente);
    const QString pregunta = l.pregunta.simplified();
    // Each line is shortened on its own, so a long question cannot take the date with it;
    // simplified() above keeps the question from adding line breaks.
    return m.elidedText(QStringLiteral("Lectura del %1").arg(fechaLectura(l.cuando)),
                        Qt::ElideRight, ancho) +
           u'\n' +
           m.elidedText(pregunta.isEmpty() ? QStringLiteral("Sin pregunta") : pregunta,
                        Qt::ElideRight, ancho);
}

void ponerCartas(vcartas& baraja, const Entrada& e) {
    if (!cartasValidas(e.cartas)) // an unreadable entry is never laid out
        return;
    // Slots 0..4 hold the five cards, picked in that order; the others follow.
    std::size_t i = 0;
    for (int c : e.cartas)
        baraja.orden[i++] = c;
    // The rest follow in ascending order, so that orden holds each card once: 4, 5, 0, 1, 2 is
    // followed by 3, 6, 7 and on to 21.
    for (int c = 0; c < numCartas; ++c)
        if (std::find(e.cartas.begin(), e.cartas.end(), c) == e.cartas.end())
            baraja.orden[i++] = c;
    // The selection becomes 0, 1, 2…, so position k takes slot k, where the entry's card k was
    // just put.
    std::iota(baraja.seleccion.begin(), baraja.seleccion.end(), 0);
}

Lectura lecturaDe(const Entrada& e) {
    vcartas baraja;
    ponerCartas(baraja, e);
    Lectura l = Lectura::de(baraja, cuando(e.fecha), e.origen);
    l.pregunta = QString::fromStdString(e.pregunta);
    l.notas = QString::fromStdString(e.notas);
    // Keeping the id ties the reading to the entry it came from, and entradaDe hands it back.
    l.id = e.id;
    return l;
}

Entrada entradaDe(const Lectura& l) {
    Entrada e;
    e.id = l.id;
    // Whole seconds only: any milliseconds in the reading's time are dropped here.
    e.fecha = l.cuando.toSecsSinceEpoch();
    e.pregunta = l.pregunta.toStdString();
    e.notas = l.notas.toStdString();
    for (int k = 0; k < numPosiciones; ++k)
        e.cartas[std::size_t(k)] = l.posiciones[std::size_t(k)].numero;
    e.origen = l.origen;
    return e;
}

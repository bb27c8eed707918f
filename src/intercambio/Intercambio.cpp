/*
 * Turns a list of journal entries into the bytes of a JSON, Markdown or CSV file, and turns the
 * JSON back into entries. On the way out, `exportar` reads the machine's time zone and hands it to
 * one writer, which skips the entries that are not legible. On the way in, `importar` checks the
 * format's name and version before it looks at the readings, then passes them one by one to
 * `leerLectura`; the first bad one ends the import and no entry is returned. Both ways take card
 * and position names from the same tables, and the import compares them exactly, so renaming a
 * card or a position makes earlier exports unreadable.
 */
#include "Intercambio.h"

#include "Catalogo.h"
#include "Posiciones.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>
#include <QTimeZone>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Fixed to Spanish, so that month names, day names and digit grouping match the Spanish text
// around them whatever the machine's own locale is.
const QLocale espanol(QLocale::Spanish, QLocale::Spain);

// `k` is not checked: it must be from 0 to numPosiciones - 1. The result is also written to the
// JSON and compared on import, so it is part of the file format.
QString posicion(int k) {
    QString t = QString::fromUtf8(titulosPosicion[std::size_t(k)]).trimmed();
    // Takes off the last character, whatever it is: each title in the table has to end in a colon,
    // or it would lose a letter here.
    t.chop(1); // its colon
    return t;
}

// The positions' names, as UTF-8.
const std::array<std::string, numPosiciones>& posiciones() {
    // Filled at the first call and kept, so that a long export does not convert the same names
    // again for each reading.
    static const auto p = [] {
        std::array<std::string, numPosiciones> r;
        for (int k = 0; k < numPosiciones; ++k)
            r[std::size_t(k)] = posicion(k).toStdString();
        return r;
    }();
    return p;
}

// `c` indexes the catalogue unchecked, so the caller must have made sure of its range;
// `leerLectura` does so before it calls this. The length is passed on because a string_view need
// not end in a zero.
QString nombreCarta(int c) {
    const std::string_view n = catalogo[std::size_t(c)].nombre;
    return QString::fromUtf8(n.data(), qsizetype(n.size()));
}

// The text of card `c` for position `k`: the array's order must be that of the positions, so that
// k = 2, the third, picks `juicio`.
QString textoCarta(int c, int k) {
    const FichaCarta& f = catalogo[std::size_t(c)];
    const std::string_view t =
        std::array{f.favor, f.contra, f.juicio, f.sentencia, f.sintesis}[std::size_t(k)];
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

QString texto(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The zone is the machine's, read once for a whole export: asking for local time anew for
// each reading costs ten times more.
QDateTime fechaLocal(std::int64_t segundos, const QTimeZone& zona) {
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(segundos, Qt::UTC);
    // The offset is the one in force at that moment, not today's: in a zone with summer time,
    // 12:00 UTC may come out as 13:00 in January and as 14:00 in July.
    return utc.toOffsetFromUtc(zona.offsetFromUtc(utc));
}

// ISO 8601 with the offset the machine's clock had then, so that a person reads the hour the
// reading was made at; UTC where that would fall outside the years 1 to 9999, or where the
// offset has seconds (local mean time, before time zones), which ISO 8601 cannot write.
QByteArray fechaIso(std::int64_t segundos, const QTimeZone& zona) {
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(segundos, Qt::UTC);
    const int desfase = zona.offsetFromUtc(utc);
    const QDateTime local = utc.toOffsetFromUtc(desfase);
    const int ano = local.date().year();
    // With an offset of 3600 this gives "2024-01-15T13:00:00+01:00". An offset of -884 leaves a
    // remainder of -44 when divided by 60, so that date is written in UTC, ending in "Z". Either
    // way the text names the same instant, and the import gets the same seconds back.
    return (ano >= 1 && ano <= 9999 && desfase % 60 == 0 ? local : utc)
        .toString(Qt::ISODate)
        .toLatin1();
}

// A JSON string: its quotes, backslashes and control characters escaped, the rest as UTF-8.
// Bytes that are not UTF-8 (none from the journal, which replaces them) become U+FFFD.
void cadena(QByteArray& salida, std::string_view t) {
    const QByteArray valida = QString::fromUtf8(t.data(), qsizetype(t.size())).toUtf8();
    salida += '"';
    for (const char c : valida) {
        // Where char is signed, the bytes of an accented letter are negative and would pass for
        // control characters in the test below; as unsigned they are 0x80 or more.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            salida += "\\\"";
            break;
        case '\\':
            salida += "\\\\";
            break;
        case '\n':
            salida += "\\n";
            break;
        case '\r':
            salida += "\\r";
            break;
        case '\t':
            salida += "\\t";
            break;
        default:
            if (u < 0x20) {
                char e[8];
                std::snprintf(e, sizeof e, "\\u%04x", u);
                salida += e;
            } else {
                salida += c;
            }
        }
    }
    salida += '"';
}

// Written here rather than by QJsonDocument, which sorts the keys and gives each card nine
// lines: the format's name comes first, a reading's date before its texts, each card on one
// line. QJsonDocument reads it back.
QByteArray json(const std::vector<Entrada>& entradas, const QDateTime& ahora,
                const QTimeZone& zona) {
    QByteArray j;
    // Only an estimate, to spare reallocations: longer questions or notes make the array grow as
    // usual.
    j.reserve(qsizetype(entradas.size()) * 900 + 200);
    j += "{\n    \"formato\": ";
    cadena(j, nombreFormato);
    j += ",\n    \"version\": " + QByteArray::number(versionFormato) + ",\n    \"exportado\": \"" +
         fechaIso(ahora.toSecsSinceEpoch(), zona) + "\",\n    \"lecturas\": [";
    // True until a reading has been written. The comma goes before each reading but the first one
    // written, so a skipped entry leaves no stray comma, which JSON forbids. After the loop, it
    // tells an empty list, closed as "[]", from one that needs its bracket on a new line.
    bool primera = true;
    for (const Entrada& e : entradas) {
        if (!e.legible)
            continue;
        j += primera ? "\n" : ",\n";
        primera = false;
        j += "        {\n            \"fecha\": \"" + fechaIso(e.fecha, zona) +
             "\",\n            \"pregunta\": ";
        cadena(j, e.pregunta);
        j += ",\n            \"notas\": ";
        cadena(j, e.notas);
        // These two texts are the ones `leerLectura` accepts: change them on both sides together.
        // The QByteArray is needed for the +, since two plain literals cannot be added.
        j += QByteArray(",\n            \"origen\": \"") +
             (e.origen == Origen::tusCartas ? "tus cartas" : "aqui") + '"';
        j += ",\n            \"cartas\": [\n";
        // The cards go out in the order of the positions, and the import insists on that order.
        for (int k = 0; k < numPosiciones; ++k) {
            const int c = e.cartas[std::size_t(k)];
            j += "                {\"posicion\": ";
            cadena(j, posiciones()[std::size_t(k)]);
            j += ", \"numero\": " + QByteArray::number(c) + ", \"nombre\": ";
            cadena(j, catalogo[std::size_t(c)].nombre);
            j += k + 1 < numPosiciones ? "},\n" : "}\n";
        }
        j += "            ]\n        }";
    }
    j += primera ? "]\n}\n" : "\n    ]\n}\n";
    return j;
}

// Text that Markdown shows as it is written: its marks escaped, each line break kept.
QString paraMarkdown(const QString& t) {
    QString r;
    r.reserve(t.size() + t.size() / 8);
    // True at the start of the text and after each line break: some characters are Markdown marks
    // only there.
    bool inicioDeLinea = true;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // Of a CR LF pair the CR is dropped and the LF does the work, so that the pair counts as
        // one line break and not as two.
        if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
            continue;
        if (c == u'\n' || c == u'\r') {
            // A backslash before the line break keeps it; an empty line stays a new paragraph.
            const bool vacia = i + 1 < t.size() && (t[i + 1] == u'\n' || t[i + 1] == u'\r');
            // "a\nb" gets the backslash and stays on two lines; in "a\n\nb" the first break is
            // followed by an empty line and the second starts one, so both are written bare and
            // make a paragraph.
            r += (inicioDeLinea || vacia) ? QStringLiteral("\n") : QStringLiteral("\\\n");
            inicioDeLinea = true;
            continue;
        }
        // The first set is escaped wherever it appears, the second only as the first character of
        // a line, where it could open a list, a quotation or a heading: "-5" becomes "\-5", while
        // "3-5" stays as it is.
        if (QStringLiteral("\\`*_[]<>#|~").contains(c) ||
            (inicioDeLinea && QStringLiteral("-+=>").contains(c)))
            r += u'\\';
        // "1." at a line's start would begin a numbered list.
        if (inicioDeLinea && c.isDigit()) {
            // The whole run of digits is copied before looking at what follows: "12. casa" becomes
            // "12\. casa", and "2024 fue" gets no backslash.
            qsizetype j = i;
            while (j < t.size() && t[j].isDigit())
                ++j;
            r += t.mid(i, j - i);
            if (j < t.size() && (t[j] == u'.' || t[j] == u')'))
                r += u'\\';
            // The loop's own ++i then lands on the character after the digits, so the full stop or
            // bracket is copied in the next round, behind its backslash.
            i = j - 1;
            inicioDeLinea = false;
            continue;
        }
        r += c;
        inicioDeLinea = false;
    }
    return r;
}

QByteArray markdown(const std::vector<Entrada>& entradas, const QDateTime& ahora,
                    const QTimeZone& zona) {
    // `ahora` is printed in the zone it already carries; the readings' dates below are converted
    // with `zona`.
    QString md = QStringLiteral("# Diario de lecturas\n\nExportado de Vironda el %1.\n")
                     .arg(espanol.toString(ahora, QStringLiteral("d 'de' MMMM 'de' yyyy, HH:mm")));
    for (const Entrada& e : entradas) {
        if (!e.legible)
            continue;
        md += QStringLiteral("\n## %1\n\n")
                  .arg(espanol.toString(fechaLocal(e.fecha, zona),
                                        QStringLiteral("dddd, d 'de' MMMM 'de' yyyy, HH:mm")));
        md += e.pregunta.empty()
                  ? QStringLiteral("*Sin pregunta*\n")
                  : QStringLiteral("**Pregunta:** %1\n").arg(paraMarkdown(texto(e.pregunta)));
        for (int k = 0; k < numPosiciones; ++k) {
            const int c = e.cartas[std::size_t(k)];
            // One `arg` call with three texts replaces the three marks in a single pass. With
            // chained calls, a "%2" or "%3" inside a text already put in would be taken for a
            // mark.
            md += QStringLiteral("\n### %1: %2\n\n%3\n")
                      .arg(posicion(k), nombreCarta(c), paraMarkdown(textoCarta(c, k)));
        }
        if (!e.notas.empty())
            md += QStringLiteral("\n### Notas\n\n%1\n").arg(paraMarkdown(texto(e.notas)));
    }
    return md.toUtf8();
}

// One field as RFC 4180 wants it: in quotes, with its quotes doubled, when it holds a comma,
// a quote or a line break.
QString campoCsv(const QString& t) {
    if (!t.contains(u',') && !t.contains(u'"') && !t.contains(u'\n') && !t.contains(u'\r'))
        return t;
    QString r = t;
    // The inner quotes are doubled before the outer ones are added, or those would be doubled too:
    // `Sí, "ya"` becomes `"Sí, ""ya"""`.
    r.replace(u'"', QStringLiteral("\"\""));
    return u'"' + r + u'"';
}

// The columns are the date, the question, one for each position and the notes; each row below must
// follow the same order. The header's cells do not go through `campoCsv`, so a position's name
// must hold no comma, quote or line break.
QByteArray csv(const std::vector<Entrada>& entradas, const QTimeZone& zona) {
    QStringList cabecera{QStringLiteral("Fecha"), QStringLiteral("Pregunta")};
    for (int k = 0; k < numPosiciones; ++k)
        cabecera << posicion(k);
    cabecera << QStringLiteral("Notas");
    // The byte order mark tells a spreadsheet on Windows that the file is UTF-8: without it,
    // the accents come out in its own code page. Lines end in CRLF, as RFC 4180 has them.
    QString t = QChar(0xfeff) + cabecera.join(u',') + QStringLiteral("\r\n");
    for (const Entrada& e : entradas) {
        if (!e.legible)
            continue;
        // Local time without its offset. This fixed pattern has no comma or quote, so it needs no
        // `campoCsv`.
        QStringList fila{fechaLocal(e.fecha, zona).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         campoCsv(texto(e.pregunta))};
        for (int c : e.cartas)
            fila << campoCsv(nombreCarta(c));
        fila << campoCsv(texto(e.notas));
        t += fila.join(u',') + QStringLiteral("\r\n");
    }
    return t.toUtf8();
}

// Entry `numero`'s fault, with its question when it has one, to find it in the file.
Importacion mala(std::size_t numero, const QJsonObject& lectura, QString porque) {
    // Builds a fresh result, so the readings accepted before the bad one are not handed back.
    Importacion r;
    r.resultado = Importacion::Resultado::lecturaMala;
    r.lectura = numero;
    // A question that is missing or not a text gives an empty string here, and `mensaje` then
    // leaves its brackets out. Line breaks become spaces, to fit in one sentence.
    QString p = lectura.value(QStringLiteral("pregunta")).toString().simplified();
    if (p.size() > 60)
        p = p.left(59) + QChar(0x2026);
    r.pregunta = p;
    r.porque = std::move(porque);
    return r;
}

// The text field `clave`: false, with why, when it is missing or not a text.
bool leerTexto(const QJsonObject& o, const QString& clave, const QString& nombre,
               std::string& salida, QString& porque) {
    // A missing key gives an undefined value, but a null is a value of another type, so it gets
    // the second message. An empty text is accepted.
    const QJsonValue v = o.value(clave);
    if (v.isUndefined()) {
        porque = QStringLiteral("le falta %1").arg(nombre);
        return false;
    }
    if (!v.isString()) {
        porque = QStringLiteral("%1 no es un texto").arg(nombre);
        return false;
    }
    salida = v.toString().toStdString();
    return true;
}

// One entry of the file, or why it makes no reading.
bool leerLectura(const QJsonValue& valor, Entrada& e, QString& porque) {
    // Each refusal sets `porque` to a fragment with no capital or full stop, because `mensaje`
    // puts it after "no es válida:". On false, `e` may be half filled and must be dropped.
    if (!valor.isObject()) {
        porque = QStringLiteral("no tiene la forma de una lectura");
        return false;
    }
    const QJsonObject o = valor.toObject();
    const QJsonValue fecha = o.value(QStringLiteral("fecha"));
    if (!fecha.isString()) {
        porque = fecha.isUndefined() ? QStringLiteral("le falta la fecha")
                                     : QStringLiteral("su fecha no es un texto");
        return false;
    }
    const QString f = fecha.toString();
    // "2024-01-15T13:00:00+01:00" gives 1705320000, which is 12:00 UTC; the same text without
    // "+01:00" is refused below. Fractions of a second are lost on the way to whole seconds.
    const QDateTime cuando = QDateTime::fromString(f, Qt::ISODateWithMs);
    // A time without its offset would be read in this machine's zone, not the writer's.
    if (!cuando.isValid() || cuando.timeSpec() == Qt::LocalTime) {
        porque = QStringLiteral("su fecha, «%1», no es una fecha y hora ISO 8601 con su zona "
                                "horaria")
                     .arg(f.left(40));
        return false;
    }
    e.fecha = cuando.toSecsSinceEpoch();
    if (!fechaValida(e.fecha)) {
        porque = QStringLiteral("su fecha, «%1», no está entre los años 1 y 9999").arg(f.left(40));
        return false;
    }
    if (!leerTexto(o, QStringLiteral("pregunta"), QStringLiteral("la pregunta"), e.pregunta,
                   porque) ||
        !leerTexto(o, QStringLiteral("notas"), QStringLiteral("las notas"), e.notas, porque))
        return false;
    // An export of before the origin was kept: drawn here.
    const QJsonValue origen = o.value(QStringLiteral("origen"));
    if (origen == QStringLiteral("tus cartas"))
        e.origen = Origen::tusCartas;
    else if (origen.isUndefined() || origen == QStringLiteral("aqui"))
        e.origen = Origen::aqui;
    else {
        porque = QStringLiteral("su origen no es «aqui» ni «tus cartas»");
        return false;
    }
    const QJsonValue cartas = o.value(QStringLiteral("cartas"));
    // The message says five in words: it has to change if numPosiciones does.
    if (!cartas.isArray() || cartas.toArray().size() != numPosiciones) {
        porque = QStringLiteral("no tiene cinco cartas");
        return false;
    }
    const QJsonArray lista = cartas.toArray();
    for (int k = 0; k < numPosiciones; ++k) {
        // An element that is not an object becomes an empty one, so it is refused below for having
        // no number.
        const QJsonObject carta = lista[k].toObject();
        const QString pos = posicion(k);
        const QJsonValue numero = carta.value(QStringLiteral("numero"));
        const double n = numero.toDouble(-1);
        // All of this must hold before the conversion to int and the look-up in the catalogue,
        // which does not check its index. 3.5 fails because its floor is 3; a text or a missing
        // number fails `isDouble`.
        if (!numero.isDouble() || n != std::floor(n) || n < 0 || n >= 22) {
            porque =
                QStringLiteral("su carta de «%1» no tiene un número de carta del 0 al 21").arg(pos);
            return false;
        }
        const int c = int(n);
        const QString nombre = carta.value(QStringLiteral("nombre")).toString();
        // The name says the same as the number, so a file where only one of them was changed is
        // refused instead of being read as another card.
        if (nombre != nombreCarta(c)) {
            // The file's own text goes in with the last `arg`, so a percent mark in it cannot be
            // taken for a place to fill.
            porque = QStringLiteral("su carta de «%1» tiene el número %2, que es «%3», no «%4»")
                         .arg(pos)
                         .arg(c)
                         .arg(nombreCarta(c), nombre.left(40));
            return false;
        }
        const QString dice = carta.value(QStringLiteral("posicion")).toString();
        // Cards are not sorted by their position's name: the card at index `k` must name position
        // `k`.
        if (dice != pos) {
            porque = QStringLiteral("su carta número %1 de las cinco debería estar en «%2», no en "
                                    "«%3»")
                         .arg(k + 1)
                         .arg(pos, dice.left(40));
            return false;
        }
        e.cartas[std::size_t(k)] = c;
    }
    // It needs all the cards, so it comes after the loop. Their numbers are already known to be
    // from 0 to 21, so a refusal here is reported as a repeated card.
    if (!cartasValidas(e.cartas)) {
        porque = QStringLiteral("tiene una carta repetida");
        return false;
    }
    return true;
}

} // namespace

// Only the end of the path counts: "diario.md.json" is JSON, and "diario.json.bak" gets
// `porDefecto`.
Formato formatoDeRuta(const QString& ruta, Formato porDefecto) {
    if (ruta.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        return Formato::json;
    if (ruta.endsWith(QLatin1String(".md"), Qt::CaseInsensitive))
        return Formato::markdown;
    if (ruta.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        return Formato::csv;
    return porDefecto;
}

QByteArray exportar(const std::vector<Entrada>& entradas, Formato formato, const QDateTime& ahora) {
    const QTimeZone zona = QTimeZone::systemTimeZone();
    switch (formato) {
    case Formato::markdown:
        return markdown(entradas, ahora, zona);
    case Formato::csv:
        return csv(entradas, zona);
    // JSON leaves the switch for the return below. A format added to the enum without a case here
    // would be written as JSON too.
    case Formato::json:
        break;
    }
    return json(entradas, ahora, zona);
}

Importacion importar(QByteArrayView datos, const std::atomic<bool>* cancelar) {
    Importacion r;
    QJsonParseError error;
    // The bytes are wrapped and not copied, so `datos` must stay alive and unchanged while they
    // are parsed. `cancelar` is not looked at during the parse, only from the first reading on.
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromRawData(datos.data(), datos.size()), &error);
    const QJsonObject raiz = doc.object();
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        raiz.value(QStringLiteral("formato")).toString() != QLatin1String(nombreFormato)) {
        r.resultado = Importacion::Resultado::noEsExportacion;
        return r;
    }
    const QJsonValue version = raiz.value(QStringLiteral("version"));
    const double v = version.toDouble(0);
    // A version must be a whole number from 1 up: a missing one, "1" in quotes or 1.5 means that
    // this is not an export.
    if (!version.isDouble() || v != std::floor(v) || v < 1) {
        r.resultado = Importacion::Resultado::noEsExportacion;
        return r;
    }
    // Checked before the readings, since a newer format may lay them out in another way, and its
    // user should hear of the version and not of a bad reading.
    if (v > versionFormato) {
        r.resultado = Importacion::Resultado::masNueva;
        // A double beyond the range of int has no defined conversion, so a huge version is capped:
        // 5e12 is reported as 1000000000.
        r.version = v > 1e9 ? 1000000000 : int(v);
        return r;
    }
    r.version = int(v);
    const QJsonValue lecturas = raiz.value(QStringLiteral("lecturas"));
    // A missing list is refused, but an empty one is a good import with no entries.
    if (!lecturas.isArray()) {
        r.resultado = Importacion::Resultado::noEsExportacion;
        return r;
    }
    const QJsonArray lista = lecturas.toArray();
    r.entradas.reserve(std::size_t(lista.size()));
    for (qsizetype i = 0; i < lista.size(); ++i) {
        // Relaxed order is enough: the flag is only a signal to stop, and no other data is read on
        // the strength of it. A new result is returned, so the entries read so far are dropped.
        if (cancelar && cancelar->load(std::memory_order_relaxed)) {
            Importacion c;
            c.resultado = Importacion::Resultado::cancelada;
            return c;
        }
        const QJsonValue valor = lista[i];
        Entrada e;
        QString porque;
        if (!leerLectura(valor, e, porque))
            return mala(std::size_t(i) + 1, valor.toObject(), porque);
        r.entradas.push_back(std::move(e));
    }
    return r;
}

QString Importacion::mensaje() const {
    switch (resultado) {
    case Resultado::bien:
    case Resultado::cancelada:
        return {};
    case Resultado::noEsExportacion:
        return QStringLiteral("El archivo no es un diario exportado de Vironda. No se ha añadido "
                              "ninguna lectura.");
    case Resultado::masNueva:
        return QStringLiteral("El archivo es de una versión más nueva del formato del diario (la "
                              "%1), y esta versión de Vironda lee hasta la %2. No se ha añadido "
                              "ninguna lectura; impórtalo con una versión más nueva de Vironda.")
            .arg(version)
            .arg(versionFormato);
    case Resultado::lecturaMala:
        // All in one `arg` call, since the question and the reason can hold text from the file,
        // percent marks included. Reading 12 without a date comes out as "La lectura 12 del
        // archivo («¿Me mudo?») no es válida: le falta la fecha."
        return QStringLiteral("La lectura %1 del archivo%2 no es válida: %3. No se ha añadido "
                              "ninguna lectura.")
            .arg(espanol.toString(qulonglong(lectura)),
                 pregunta.isEmpty() ? QString() : QStringLiteral(" («%1»)").arg(pregunta), porque);
    }
    // Reached only by a value outside the enum; the cases above all return.
    return {};
}

QString resumenDeImportacion(std::size_t anadidas, std::size_t yaEstaban) {
    const QString a = espanol.toString(qulonglong(anadidas));
    const QString y = espanol.toString(qulonglong(yaEstaban));
    if (anadidas == 0 && yaEstaban == 0)
        return QStringLiteral("El archivo no tiene ninguna lectura.");
    // Singular and plural need their own verbs, hence the separate cases for 1 here and below.
    // With 0 added and 3 already there: "No se ha añadido ninguna lectura; 3 ya estaban en el
    // diario."
    QString r = anadidas == 0   ? QStringLiteral("No se ha añadido ninguna lectura")
                : anadidas == 1 ? QStringLiteral("Se ha añadido 1 lectura")
                                : QStringLiteral("Se han añadido %1 lecturas").arg(a);
    if (yaEstaban == 1)
        r += QStringLiteral("; 1 ya estaba en el diario");
    else if (yaEstaban > 1)
        r += QStringLiteral("; %1 ya estaban en el diario").arg(y);
    return r + u'.';
}

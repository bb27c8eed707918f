/*
 * Copies a laid-out card set into a reading that no longer depends on it, and words the reading's
 * date. Lectura::de fills only the date, the origin and the positions; question, notes and id keep
 * their defaults. The date wordings build on one another, from the bare date to the full line with
 * its origin.
 */
#include "Lectura.h"

#include <QLocale>

namespace {
QString sinRelleno(const char* titulo) {
    QString t = QString::fromUtf8(titulo).trimmed();
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t;
}
} // namespace

Lectura Lectura::de(const vcartas& baraja, const QDateTime& cuando, Origen origen) {
    Lectura l;
    l.cuando = cuando;
    l.origen = origen;
    for (int k = 0; k < numPosiciones; ++k) {
        PosicionLeida& p = l.posiciones[std::size_t(k)];
        p.titulo = sinRelleno(titulosPosicion[std::size_t(k)]);
        p.numero = baraja.numeroEnPosicion(k);
        p.nombre = QString::fromStdString(baraja.cartaEnPosicion(k).nombre);
        p.texto = QString::fromStdString(baraja.textoEnPosicion(k));
    }
    return l;
}

QString fechaLectura(const QDateTime& cuando) {
    return QLocale(QLocale::Spanish, QLocale::Spain)
        .toString(cuando, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy, HH:mm"));
}

QString fechaLecturaSola(const QDateTime& cuando) {
    QString fecha = fechaLectura(cuando);
    // QLocale gives an empty string for an invalid date, and then there is no first letter to
    // raise.
    if (!fecha.isEmpty())
        fecha[0] = fecha[0].toUpper();
    return fecha;
}

QString conOrigen(QString linea, Origen origen) {
    if (origen == Origen::tusCartas)
        linea += QStringLiteral(", ") + QString::fromUtf8(hechaConTusCartas);
    return linea;
}

QString fechaYOrigen(const Lectura& lectura) {
    return conOrigen(fechaLecturaSola(lectura.cuando), lectura.origen);
}

QString nombreArchivoPdf(const QDateTime& cuando) {
    // The time has a dot, not a colon, because Windows forbids colons in file names.
    return QStringLiteral("%1 %2.pdf")
        .arg(tituloLectura, cuando.toString(QStringLiteral("yyyy-MM-dd HH.mm")));
}

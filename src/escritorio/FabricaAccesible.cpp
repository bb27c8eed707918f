/*
 * Keeps one table from widget class to maker function, which describirClase fills and the factory
 * Qt calls searches by class name.
 */
#include "FabricaAccesible.h"

#include <QAccessible>
#include <QWidget>

#include <vector>

namespace {

struct Descripcion {
    const QMetaObject* clase;
    InterfazAccesible hacer;
};

std::vector<Descripcion>& descripciones() {
    static std::vector<Descripcion> todas;
    return todas;
}

QAccessibleInterface* fabrica(const QString& clase, QObject* objeto) {
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w)
        return nullptr;
    for (const Descripcion& d : descripciones())
        if (clase == QLatin1String(d.clase->className()))
            return d.hacer(w);
    return nullptr;
}

} // namespace

void describirClase(const QMetaObject& clase, InterfazAccesible hacer) {
    auto& todas = descripciones();
    // An empty table means the factory is not installed yet: this happens once.
    if (todas.empty())
        QAccessible::installFactory(fabrica);
    for (Descripcion& d : todas)
        if (d.clase == &clase) {
            // Replaced in place: the search stops at the first match, so a second entry would
            // never be reached.
            d.hacer = hacer;
            return;
        }
    todas.push_back({&clase, hacer});
}

/*
 * Tries a list of paths for the print module and gives back its print function, or a null function
 * with the reason to show. The first file that loads and has the expected symbol wins. The search
 * in the program's own folders runs once, at the first call to moduloImpresion(), and its result
 * is kept even when it is a failure.
 */
#include "ModuloImpresion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

ModuloImpresion cargarModuloImpresion(const QStringList& rutas) {
    QString motivo;
    for (const QString& ruta : rutas) {
        if (!QFileInfo::exists(ruta))
            continue;
        QLibrary modulo(ruta);
        if (!modulo.load()) {
            motivo = QStringLiteral("el módulo de impresión de Vironda no se puede cargar (%1)")
                         .arg(modulo.errorString());
            continue;
        }
        // Found only in a module built with this very header (Impresion.h).
        const auto imprimir = reinterpret_cast<FuncionImprimir>(modulo.resolve(simboloImprimir));
        if (!imprimir) {
            motivo = QStringLiteral("el módulo de impresión «%1» es de otra versión de Vironda")
                         .arg(QDir::toNativeSeparators(ruta));
            modulo.unload();
            continue;
        }
        return {imprimir, QString()}; // the module stays loaded for the rest of the run
    }
    // A file that failed to load keeps its own reason, the last one if several did; this text is
    // for when none of the paths exists.
    if (motivo.isEmpty() && !rutas.isEmpty())
        motivo = QStringLiteral("falta el módulo de impresión de Vironda («%1»)")
                     .arg(QFileInfo(rutas.first()).fileName());
    return {nullptr, motivo};
}

const ModuloImpresion& moduloImpresion() {
    static const ModuloImpresion modulo = [] {
        const QDir aqui(QCoreApplication::applicationDirPath());
        const QString archivo = QStringLiteral(VIRONDA_MODULO_IMPRESION);
        return cargarModuloImpresion(
            {aqui.filePath(archivo),
             aqui.filePath(QStringLiteral(VIRONDA_MODULOS_DESDE_BIN "/") + archivo)});
    }();
    return modulo;
}

#include "ModuloImpresion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

ModuloImpresion cargar() {
    const QDir aqui(QCoreApplication::applicationDirPath());
    const QString archivo = QStringLiteral(VIRONDA_MODULO_IMPRESION);
    QString motivo;
    for (const QString& ruta :
         {aqui.filePath(archivo),
          aqui.filePath(QStringLiteral(VIRONDA_MODULOS_DESDE_BIN "/") + archivo)}) {
        if (!QFileInfo::exists(ruta))
            continue;
        QLibrary modulo(ruta);
        if (!modulo.load()) {
            motivo = QStringLiteral("el módulo de impresión de Vironda no se puede cargar (%1)")
                         .arg(modulo.errorString());
            continue;
        }
        const auto version = reinterpret_cast<FuncionVersion>(modulo.resolve(simboloVersion));
        const auto imprimir = reinterpret_cast<FuncionImprimir>(modulo.resolve(simboloImprimir));
        if (!version || version() != versionImpresion || !imprimir) {
            motivo = QStringLiteral("el módulo de impresión «%1» es de otra versión de Vironda")
                         .arg(QDir::toNativeSeparators(ruta));
            modulo.unload();
            continue;
        }
        return {imprimir, QString()}; // the module stays loaded for the rest of the run
    }
    if (motivo.isEmpty())
        motivo = QStringLiteral("falta el módulo de impresión de Vironda («%1»)").arg(archivo);
    return {nullptr, motivo};
}

} // namespace

const ModuloImpresion& moduloImpresion() {
    static const ModuloImpresion modulo = cargar();
    return modulo;
}

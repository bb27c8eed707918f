#include "Fuente.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
// The first of the families installed, chosen once. Handing Qt the whole list instead made it
// ask fontconfig for every font's fallbacks as it loaded it, and QFontDatabase::hasFamily()
// asks it for aliases: 3% and 1% more work at start-up.
QString familiaSans() {
    const QStringList instaladas = QFontDatabase::families();
    for (const QString& familia :
         {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")}) {
        // Made by two foundries, a family is listed once for each, as "Family [Foundry]".
        const QString deUnFabricante = familia + QStringLiteral(" [");
        for (const QString& instalada : instaladas)
            if (instalada == familia || instalada.startsWith(deUnFabricante))
                return instalada;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}
} // namespace

QFont fuente(int pixeles, bool negrita) {
    static const QString familia = familiaSans();
    QFont f(familia);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixeles);
    f.setBold(negrita);
#ifdef Q_OS_WIN
    // DirectWrite's engine, which Qt on Windows otherwise takes only at scales above 100 %: GDI's
    // names a face by its full name for the PDF writer, and Wine's gives a family's regular and
    // bold faces the same one, so a saved PDF came out bold throughout. DirectWrite names it by
    // its file, and lays a text out alike at every scale.
    f.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return f;
}

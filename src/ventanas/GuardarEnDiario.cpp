/*
 * Turns journal failures into Spanish sentences, runs journal operations with one retry, and edits
 * an entry's question and notes in a dialog. Control meets in usarDiario: it runs the operation it
 * is given, reports a damaged file that was set aside, then shows any remaining failure in the
 * words of mensajeDeFallo. The dialog saves through it while still open, so a failed save loses
 * nothing typed. guardarEnDiario wraps the dialog and hands the kept entry back. The dialog holds
 * only a reference to the journal, which must outlive it.
 */
#include "GuardarEnDiario.h"

#include "CajaDeMensaje.h"
#include "CampoDeTexto.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Goes through UTF-16, which is QString's own encoding, instead of a narrow string whose encoding
// depends on the platform.
QString texto(const std::filesystem::path& p) {
    return QString::fromStdU16String(p.u16string());
}

// Where making the journal's folder stopped: the nearest folder on its way that exists, or
// the part of the path that is something else than a folder.
std::filesystem::path dondeSeDetuvo(const std::filesystem::path& carpeta) {
    // The error code overloads keep a failed look at the disk from throwing while a failure is
    // already being explained.
    std::error_code ec;
    std::filesystem::path p = carpeta;
    // Climbs one level at a time: for /a/b/c with only /a present it stops at /a, and if /a/b is a
    // plain file it stops there. The root is its own parent and a bare relative name has none, so
    // both tests are needed to end the loop; in the last case the result may not exist.
    while (!std::filesystem::exists(std::filesystem::status(p, ec)) && p.has_parent_path() &&
           p.parent_path() != p)
        p = p.parent_path();
    return p;
}

} // namespace

// Each message is an opening chosen by `uso` plus a reason chosen by `f.problema`. The openings
// carry no full stop because every case adds its own colon and ending: guardar with soloLectura
// reads "No se ha podido guardar la lectura en el diario: el archivo es de solo lectura."
QString mensajeDeFallo(const FalloDiario& f, UsoDiario uso, const std::filesystem::path& archivo) {
    const QString porque = QString::fromStdString(explicar(f.escritura));
    const QString noSe =
        uso == UsoDiario::guardar
            ? QStringLiteral("No se ha podido guardar la lectura en el diario")
        : uso == UsoDiario::borrar ? QStringLiteral("No se ha podido borrar la lectura del diario")
        : uso == UsoDiario::abrirLectura ? QStringLiteral("No se ha podido abrir la lectura")
        : uso == UsoDiario::importar
            ? QStringLiteral("No se han podido añadir las lecturas al diario")
            : QStringLiteral("No se ha podido abrir el diario");
    switch (f.problema) {
    case Problema::ninguno:
        return {};
    case Problema::sinCarpeta: {
        // The disk is looked at again here, because the failure itself does not say which folder
        // stopped the work.
        const auto donde = dondeSeDetuvo(archivo.parent_path());
        const QString nombre = QDir::toNativeSeparators(texto(donde));
        std::error_code ec;
        // Existence is tested too, since a path that is not there is not a directory either and
        // would be blamed wrongly. Passing both values to one arg call replaces them in a single
        // pass, so a folder name containing "%1" stays as it is.
        if (std::filesystem::exists(donde, ec) && !std::filesystem::is_directory(donde, ec))
            return QStringLiteral("%1: su carpeta iría dentro de «%2», que no es una carpeta.")
                .arg(noSe, nombre);
        // A folder that is there yet takes no new ones (/proc) says "no such file".
        const QString motivo = f.escritura.motivo == Motivo::carpetaNoExiste
                                   ? QStringLiteral("esa carpeta no admite carpetas nuevas")
                                   : porque;
        return conPuntoFinal(QStringLiteral("%1: no se puede crear su carpeta en «%2», porque %3")
                                 .arg(noSe, nombre, motivo));
    }
    case Problema::noSeEscribe:
        return conPuntoFinal(QStringLiteral("%1: %2").arg(noSe, porque));
    case Problema::soloLectura:
        return QStringLiteral("%1: el archivo es de solo lectura.").arg(noSe);
    case Problema::ocupado:
        return QStringLiteral("%1: otra copia de Vironda lo está usando. Inténtalo de nuevo "
                              "dentro de un momento.")
            .arg(noSe);
    case Problema::masNuevo:
        return QStringLiteral(
                   "%1: el archivo es de una versión más reciente de Vironda, que guarda "
                   "las lecturas de otra manera. No se ha tocado; ábrelo con esa "
                   "versión.")
            .arg(noSe);
    case Problema::versionRara:
        return QStringLiteral("%1: el archivo dice ser de una versión de Vironda que no existe. "
                              "No se ha tocado.")
            .arg(noSe);
    case Problema::ajeno:
        return QStringLiteral("%1: en su lugar hay un archivo de otro programa. No se ha tocado; "
                              "si lo sacas de esa carpeta, Vironda empezará en ella un diario "
                              "nuevo.")
            .arg(noSe);
    case Problema::averiado:
        return QStringLiteral("%1: el archivo está dañado.").arg(noSe);
    case Problema::averiadoEnUso:
        return QStringLiteral("%1: el archivo está dañado y otra copia de Vironda lo tiene "
                              "abierto. Cierra esa copia y vuelve a intentarlo: entonces se "
                              "apartará el archivo y se salvarán las lecturas que se puedan leer.")
            .arg(noSe);
    // The feminine "dañada" speaks of the reading named in the opening words, not of the file.
    case Problema::ilegible:
        return QStringLiteral("%1: está dañada en el archivo del diario; solo se puede borrar.")
            .arg(noSe);
    case Problema::noEsta:
        return QStringLiteral("%1: esa lectura ya no está en el diario; quizá se ha borrado desde "
                              "otra copia de Vironda.")
            .arg(noSe);
    // Leaves the switch for the general message with the SQLite code. With no default label, a
    // compiler can warn when Problema gains a value that has no case here.
    case Problema::otro:
        break;
    }
    return QStringLiteral("%1 (error %2 de SQLite).").arg(noSe).arg(f.codigo);
}

void avisarSiApartado(QWidget* padre, Diario& diario) {
    // The damaged file is set aside beside the new one.
    const auto apartado = diario.tomarApartado();
    if (!apartado)
        return;
    // The ending is joined straight onto "se ha empezado uno nuevo", so each variant brings its
    // own leading space or semicolon. With 3 it reads "uno nuevo con las 3 lecturas que se han
    // podido salvar."
    const std::size_t n = apartado->rescatadas;
    const QString salvadas =
        n == 0   ? QStringLiteral("; no se ha podido salvar ninguna de sus lecturas.")
        : n == 1 ? QStringLiteral(" con la única lectura que se ha podido salvar.")
                 : QStringLiteral(" con las %1 lecturas que se han podido salvar.").arg(n);
    // The two files are given by name alone and their folder once, taken from the new journal's
    // path.
    mostrarAviso(padre,
                 QStringLiteral("El diario de lecturas estaba dañado. Se ha apartado, sin borrar "
                                "nada, y se ha empezado uno nuevo") +
                     salvadas,
                 {QStringLiteral("Apartado: ") + texto(apartado->archivo.filename()),
                  QStringLiteral("Nuevo: ") + texto(diario.archivo().filename()),
                  QStringLiteral("Carpeta: ") +
                      QDir::toNativeSeparators(texto(diario.archivo().parent_path()))});
}

// `operacion` may run twice, so it must bear being repeated from the start with whatever it
// captured.
bool usarDiario(QWidget* padre, Diario& diario, UsoDiario uso,
                const std::function<FalloDiario(Diario&)>& operacion) {
    // Only averiado earns the second run, and there is no third: if it fails again, that result is
    // the one told. averiadoEnUso goes straight to the message, which asks for the other copy to
    // be closed.
    FalloDiario f = operacion(diario);
    // Damage found while in use: the next opening sets it aside and starts anew.
    if (f.problema == Problema::averiado)
        f = operacion(diario);
    // Asked after success as well as failure, since a retry that went well still leaves a file set
    // aside for the user to know about.
    avisarSiApartado(padre, diario);
    // A folder that could not be made is named in the message: the journal's own is not there.
    if (f)
        mostrarAviso(padre, mensajeDeFallo(f, uso, diario.archivo()),
                     f.problema == Problema::sinCarpeta
                         ? QStringList{QStringLiteral("Diario: ") +
                                       QDir::toNativeSeparators(texto(diario.archivo()))}
                         : archivoYCarpeta(texto(diario.archivo())));
    return !f;
}

// Keeps its own copy of the entry, so the caller's stays untouched while the user types. In the
// body, `entrada` and `diario` mean the parameters, which hide the members of the same name.
DialogoDiario::DialogoDiario(QWidget* padre, Diario& diario, const Entrada& entrada,
                             const QString& titulo)
    : OcultableEnWayland<QDialog>(padre), entrada(entrada), diario(diario) {
    setWindowTitle(titulo);
    pregunta = new CampoDeTexto(QString::fromStdString(entrada.pregunta));
    notas = new QPlainTextEdit(QString::fromStdString(entrada.notas));
    // Tab leaves the notes for the buttons instead of typing a tab character.
    notas->setTabChangesFocus(true);
    notas->setMinimumSize(360, 120);
    auto* formulario = new QFormLayout;
    auto* etiquetaPregunta = new QLabel(QStringLiteral("Tu &pregunta"));
    // The ampersand in a label's text gives it an Alt shortcut, which moves the focus to its
    // buddy.
    etiquetaPregunta->setBuddy(pregunta);
    auto* etiquetaNotas = new QLabel(QStringLiteral("&Notas"));
    etiquetaNotas->setBuddy(notas);
    formulario->addRow(etiquetaPregunta, pregunta);
    formulario->addRow(etiquetaNotas, notas);
    pregunta->setAccessibleName(QStringLiteral("Tu pregunta"));
    notas->setAccessibleName(QStringLiteral("Notas"));

    auto* botones = new QDialogButtonBox;
    guardar = botones->addButton(QStringLiteral("&Guardar"), QDialogButtonBox::AcceptRole);
    cancelar = botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    guardar->setDefault(true); // Enter in the question saves
    // accept is virtual, so this connection reaches DialogoDiario::accept and its saving step,
    // though it names the base class.
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The layout set on the dialog makes it the parent of the widgets created above, so they are
    // deleted with it.
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(formulario);
    columna->addWidget(botones);
    pregunta->setFocus();
}

// Saves first and closes after. The changes go into a copy, so `entrada` still holds the previous
// state if saving fails, and the fields this dialog does not show are carried over. The question
// loses its outer spaces; the notes are kept exactly as typed.
void DialogoDiario::accept() {
    Entrada nueva = entrada;
    nueva.pregunta = pregunta->text().trimmed().toStdString();
    nueva.notas = notas->toPlainText().toStdString();
    // Returning without calling QDialog::accept is what keeps the dialog open. `nueva` is captured
    // by reference, so a second run gets the same object, the one then stored in `entrada`.
    if (!usarDiario(this, diario, UsoDiario::guardar, [&](Diario& d) { return d.guardar(nueva); }))
        return;
    entrada = nueva;
    QDialog::accept();
}

// Cancelling, even after a failed attempt to save, returns false without writing to `entrada`.
bool guardarEnDiario(QWidget* padre, Diario& diario, Entrada& entrada, const QString& titulo) {
    DialogoDiario dialogo(padre, diario, entrada, titulo);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    entrada = dialogo.entrada;
    return true;
}

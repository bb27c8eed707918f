/*
 * Writes journal readings to a file as JSON, Markdown or CSV, and merges a JSON export back into
 * the journal. Exporting collects the entries, reads in full those a list had cut, asks for a
 * path, builds the whole text in memory and only then writes it. Importing reads and parses on a
 * second thread while a local event loop keeps the window alive, then merges on the calling thread
 * under the same progress dialog. Journal access goes through usarDiario, and both file dialogs
 * through one replaceable pair of functions. An empty path means that the user cancelled, and ends
 * the operation without a message.
 */
#include "ExportarDiario.h"

#include "CajaDeMensaje.h"
#include "Escritura.h"
#include "GuardarEnDiario.h"
#include "OcultarEnWayland.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

// Fixed whatever the system's language, so that counts match the Spanish text around them: 12345
// is written "12.345".
const QLocale espanol(QLocale::Spanish, QLocale::Spain);

// The filters of the save dialog, in the order of Formato.
const QStringList filtros{QStringLiteral("Diario de Vironda (*.json)"),
                          QStringLiteral("Texto para leer (*.md)"),
                          QStringLiteral("Hoja de cálculo (*.csv)")};
// Parallel to `filtros` and to Formato: one index serves all three, so an entry added or moved in
// one must be in the others too.
const QStringList sufijos{QStringLiteral("json"), QStringLiteral("md"), QStringLiteral("csv")};

std::filesystem::path rutaDelSistema(const QString& ruta) {
#ifdef _WIN32
    return std::filesystem::path(ruta.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(ruta).toStdString());
#endif
}

QString carpetaDeDocumentos() {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a documents folder that does not exist on disk, so a non-empty path is not
    // enough.
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        carpeta = QDir::homePath();
    return carpeta;
}

QString dialogoGuardar(QWidget* padre, const QString& titulo, const QString& propuesta,
                       Formato& formato) {
    OcultableEnWayland<QFileDialog> dialogo(padre, titulo);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilters(filtros);
    // Matches the filter the dialog starts on; the connection below only acts once another is
    // chosen.
    dialogo.setDefaultSuffix(sufijos[0]);
    // A name without an extension takes the filter's; Qt's own dialog also swaps the
    // extension of the name typed when the filter changes.
    QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo,
                     [&dialogo](const QString& filtro) {
                         const qsizetype i = filtros.indexOf(filtro);
                         if (i >= 0)
                             dialogo.setDefaultSuffix(sufijos[i]);
                     });
    const QFileInfo archivo(propuesta);
    dialogo.setDirectory(archivo.absolutePath());
    dialogo.selectFile(archivo.fileName());
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    // A filter not found gives -1, raised here to 0, which is JSON. `formato` is written only on
    // acceptance, so a cancelled dialog leaves the caller's value alone.
    formato = Formato(std::max<qsizetype>(0, filtros.indexOf(dialogo.selectedNameFilter())));
    return dialogo.selectedFiles().constFirst();
}

QString dialogoAbrir(QWidget* padre, const QString& carpeta) {
    OcultableEnWayland<QFileDialog> dialogo(padre, QStringLiteral("Importar un diario"));
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    // The second filter lets a renamed export be picked; whether it is one is decided by its
    // contents, when they are parsed.
    dialogo.setNameFilters({filtros[0], QStringLiteral("Todos los archivos (*)")});
    dialogo.setDirectory(carpeta);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().constFirst();
}

QString lecturas(std::size_t n) {
    return n == 1 ? QStringLiteral("1 lectura")
                  : QStringLiteral("%1 lecturas").arg(espanol.toString(qulonglong(n)));
}

// An export larger than this is no export of a journal: a million readings with long notes
// stay well below it.
constexpr qint64 tamanoMaximo = qint64(1) << 30;

// The whole file, or why not in our Spanish.
bool leerArchivo(const QString& ruta, QByteArray& datos, QString& porque) {
#ifdef _WIN32
    std::FILE* f = _wfopen(rutaDelSistema(ruta).c_str(), L"rb");
#else
    std::FILE* f = std::fopen(rutaDelSistema(ruta).c_str(), "rb");
#endif
    if (!f) {
        // errno is taken at once, before another call can change it.
        porque = QString::fromStdString(explicar(falloDeErrno(errno)));
        return false;
    }
    datos.clear();
    char trozo[1 << 16];
    std::size_t n;
    // A count of zero means either the end of the file or a failed read; ferror tells them apart
    // after the loop.
    while ((n = std::fread(trozo, 1, sizeof trozo, f)) > 0) {
        // Tested before appending, so `datos` never holds more than the limit: a file of exactly 1
        // GiB passes, and one byte more is refused. The size is counted as it is read, not asked
        // of the file beforehand.
        if (datos.size() + qint64(n) > tamanoMaximo) {
            std::fclose(f);
            porque = QStringLiteral("es demasiado grande para ser un diario exportado");
            return false;
        }
        datos.append(trozo, qsizetype(n));
    }
    // Both are saved before fclose, which ends the life of `f` and may set errno itself.
    const bool error = std::ferror(f);
    const int codigo = errno;
    std::fclose(f);
    if (error) {
        porque = QString::fromStdString(explicar(falloDeErrno(codigo)));
        return false;
    }
    return true;
}

} // namespace

DialogosDeIntercambio& dialogosDeIntercambio() {
    // One instance for the whole run, returned by reference: a function assigned to it stays in
    // use for later calls.
    static DialogosDeIntercambio d{dialogoGuardar, dialogoAbrir};
    return d;
}

QString rutaPropuestaExportar(const QDate& dia) {
    return QDir(carpetaDeDocumentos())
        .filePath(QStringLiteral("Diario de Vironda %1.json").arg(dia.toString(Qt::ISODate)));
}

void exportar(QWidget* padre, Diario& diario, const std::vector<Entrada>& mostradas,
              bool busquedaActiva) {
    std::vector<Entrada> entradas;
    // A search exports the rows it was given, without listing the journal again.
    if (busquedaActiva)
        entradas = mostradas;
    else if (!usarDiario(padre, diario, UsoDiario::abrir,
                         [&](Diario& d) { return d.listar(entradas); }))
        return;
    // A row that makes no reading is not exported: it could not be imported either.
    std::size_t ilegibles = 0;
    std::vector<Entrada> completas;
    completas.reserve(entradas.size());
    for (Entrada& e : entradas) {
        if (!e.legible) {
            ++ilegibles;
            continue;
        }
        // A list gives a long text's start: the file gets all of it. One deleted meanwhile
        // is gone from the journal, and from the file.
        bool esta = true;
        // Only a cut entry costs another read, and `d.leer` fills it in place. An entry that has
        // gone is turned into a success, so usarDiario does not take it for a failure, and `esta`
        // keeps it out of the file. Any other failure abandons the export before a path has been
        // asked for.
        if (e.recortada && !usarDiario(padre, diario, UsoDiario::abrir, [&](Diario& d) {
                FalloDiario f = d.leer(e.id, e);
                if (f.problema == Problema::noEsta)
                    esta = false, f = {};
                return f;
            }))
            return;
        if (esta)
            completas.push_back(std::move(e));
    }
    // Checked after the skipping above, so entries that were all unreadable or deleted end here
    // too, with no save dialog.
    if (completas.empty()) {
        mostrarInformacion(padre, busquedaActiva
                                      ? QStringLiteral("La búsqueda no ha encontrado ninguna "
                                                       "lectura que exportar.")
                                      : QStringLiteral("El diario no tiene ninguna lectura que "
                                                       "exportar."));
        return;
    }

    const std::size_t n = completas.size();
    const QString titulo = busquedaActiva
                               ? (n == 1 ? QStringLiteral("Exportar la lectura encontrada")
                                         : QStringLiteral("Exportar las %1 lecturas encontradas")
                                               .arg(espanol.toString(qulonglong(n))))
                               : QStringLiteral("Exportar todo el diario (%1)").arg(lecturas(n));
    Formato formato = Formato::json;
    const QString ruta = dialogosDeIntercambio().guardar(
        padre, titulo, rutaPropuestaExportar(QDate::currentDate()), formato);
    if (ruta.isEmpty())
        return;
    // The extension wins over the filter: a name ending in .csv saved under the JSON filter is
    // written as CSV.
    formato = formatoDeRuta(ruta, formato);
    const QByteArray datos = ::exportar(completas, formato);
    if (const auto fallo =
            escribirArchivo(rutaDelSistema(ruta), std::span(datos.constData(), datos.size()))) {
        mostrarAviso(padre,
                     conPuntoFinal(QStringLiteral("No se ha podido exportar el diario: ") +
                                   QString::fromStdString(explicar(*fallo))),
                     archivoYCarpeta(ruta));
        return;
    }
    QString hecho =
        QStringLiteral("%1 %2 a «%3».")
            .arg(n == 1 ? QStringLiteral("Se ha exportado") : QStringLiteral("Se han exportado"),
                 lecturas(n), QFileInfo(ruta).fileName());
    // Added only to the message of a successful export. With 2 unreadable rows it reads "No se han
    // exportado 2 lecturas dañadas…".
    if (ilegibles)
        hecho += ilegibles == 1 ? QStringLiteral(" No se ha exportado 1 lectura dañada, que el "
                                                 "diario no puede abrir.")
                                : QStringLiteral(" No se han exportado %1 dañadas, que el diario "
                                                 "no puede abrir.")
                                      .arg(lecturas(ilegibles));
    mostrarInformacion(padre, hecho);
}

bool importar(QWidget* padre, Diario& diario) {
    const QString ruta = dialogosDeIntercambio().abrir(padre, carpetaDeDocumentos());
    return !ruta.isEmpty() && importarDe(padre, diario, ruta);
}

bool importarDe(QWidget* padre, Diario& diario, const QString& ruta) {
    // Read and checked on a thread of its own, so that the window keeps painting and
    // "Cancelar" answers; merged here, where the journal is used.
    struct Trabajo {
        // Atomic because the window's thread sets it while the worker may be reading it. The other
        // fields are plain: the worker writes them, and they are read only after the join.
        std::atomic<bool> cancelar{false};
        bool leido = false;
        QString porque;
        Importacion importacion;
    };
    const auto trabajo = std::make_shared<Trabajo>();

    OcultableEnWayland<QProgressDialog> progreso(padre);
    progreso.setWindowTitle(QStringLiteral("Importar un diario"));
    progreso.setLabelText(QStringLiteral("Leyendo «%1»…").arg(QFileInfo(ruta).fileName()));
    progreso.setCancelButtonText(QStringLiteral("Cancelar"));
    progreso.setWindowModality(Qt::WindowModal);
    // Reaching the maximum must not reset or close the dialog by itself while the merge may still
    // be running; cerrarProgreso decides when it goes.
    progreso.setAutoReset(false);
    progreso.setAutoClose(false);
    // In milliseconds: a file dealt with sooner never makes the dialog flash up.
    progreso.setMinimumDuration(400);
    progreso.setMinimumWidth(440); // the longest label and the title, without a jump between
    // An empty range shows a busy bar, as the number of readings is not known until the file is
    // parsed.
    progreso.setRange(0, 0);
    // Only raises the flag. The wait below goes on until the worker has ended, since it still
    // refers to `bucle`.
    QObject::connect(&progreso, &QProgressDialog::canceled, &progreso,
                     [trabajo] { trabajo->cancelar = true; });
    // Hidden for good: a dialog not shown yet would still show itself when its delay is up,
    // over the message that follows, unless its timer is stopped too.
    const auto cerrarProgreso = [&progreso] {
        progreso.reset();
        progreso.hide();
    };

    QEventLoop bucle;
    std::thread hilo([trabajo, ruta, &bucle] {
        QByteArray datos;
        trabajo->leido = leerArchivo(ruta, datos, trabajo->porque);
        if (trabajo->leido)
            trabajo->importacion = ::importar(datos, &trabajo->cancelar);
        // Queued, so that it runs in the loop's own thread and only once the loop is running. A
        // worker that finishes before `bucle.exec()` is still heard; a direct quit at that moment
        // would be lost and the wait would not end.
        QMetaObject::invokeMethod(&bucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    bucle.exec();
    // Needed before `trabajo` is read and before `hilo` goes out of scope: destroying a thread not
    // yet joined ends the program.
    hilo.join();

    // Comes before the other outcomes, so a cancelled import says nothing even if the file also
    // failed to read.
    if (trabajo->cancelar)
        return false;
    const Importacion& leida = trabajo->importacion;
    const bool seAnade = trabajo->leido && leida.resultado == Importacion::Resultado::bien;
    // When there is something to merge the dialog stays, to go on with the count of readings.
    if (!seAnade)
        cerrarProgreso();
    const QStringList dondeEsta = archivoYCarpeta(ruta);
    if (!trabajo->leido) {
        mostrarAviso(
            padre,
            conPuntoFinal(QStringLiteral("No se ha podido leer el archivo: ") + trabajo->porque),
            dondeEsta);
        return false;
    }
    if (!seAnade) {
        mostrarAviso(padre, leida.mensaje(), dondeEsta);
        return false;
    }

    progreso.setLabelText(
        QStringLiteral("Añadiendo %1 al diario…").arg(lecturas(leida.entradas.size())));
    // From busy bar to real progress, one step per reading. The dialog counts in int, hence the
    // cap here and in setValue.
    progreso.setRange(0, int(std::min<std::size_t>(leida.entradas.size(), INT_MAX)));
    std::size_t anadidas = 0, yaEstaban = 0;
    bool cancelado = false;
    const bool bien = usarDiario(padre, diario, UsoDiario::importar, [&](Diario& d) {
        FalloDiario f = d.importar(leida.entradas, anadidas, yaEstaban, [&](std::size_t hechas) {
            // A modal progress dialog lets the events through as it moves.
            progreso.setValue(int(std::min<std::size_t>(hechas, INT_MAX)));
            // Asked after setValue, because a click on "Cancelar" is handled while setValue lets
            // the events through. Returning false tells the merge to stop.
            cancelado = progreso.wasCanceled();
            return !cancelado;
        });
        cerrarProgreso(); // before any message
        if (cancelado)
            f = {}; // nothing kept, and the user, who asked for it, needs no telling
        return f;
    });
    // `bien` alone is not enough: a cancelled merge has had its failure cleared, so it can come
    // back as a success.
    if (!bien || cancelado)
        return false;
    mostrarInformacion(padre, resumenDeImportacion(anadidas, yaEstaban));
    // A file whose readings were all there already, say 0 added and 12 repeated, gets its summary
    // but returns false, as the journal has not grown.
    return anadidas > 0;
}

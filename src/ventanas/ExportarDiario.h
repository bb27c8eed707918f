#pragma once

// "Exportar…" and "Importar…" of the journal's window: the journal saved as JSON, Markdown or
// CSV through the save dialog, and a JSON export merged back in.

#include "Diario.h"
#include "Intercambio.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

// The file dialogs, which tests replace.
struct DialogosDeIntercambio {
    // Where to export: the path chosen ("" when cancelled) and the format of the filter
    // chosen in `formato`.
    std::function<QString(QWidget* padre, const QString& titulo, const QString& propuesta,
                          Formato& formato)>
        guardar;
    // The file to import, or "" when cancelled.
    std::function<QString(QWidget* padre, const QString& carpeta)> abrir;
};
DialogosDeIntercambio& dialogosDeIntercambio();

// "Diario de Vironda 2026-12-18.json" in the documents folder, or in home when there is none.
QString rutaPropuestaExportar(const QDate& dia);

// Saves the whole journal or, when a search is active, the entries it shows (`mostradas`,
// whose texts may be a list's cut: they are read whole), in the format of the file's
// extension or else of the filter chosen. What was saved, or why not, is told.
void exportar(QWidget* padre, Diario& diario, const std::vector<Entrada>& mostradas,
              bool busquedaActiva);

// Asks for a JSON export and merges it into the journal, all or nothing, with progress and
// "Cancelar" while it takes long. True when readings were added.
bool importar(QWidget* padre, Diario& diario);
// The same, from `ruta`, without the dialog.
bool importarDe(QWidget* padre, Diario& diario, const QString& ruta);

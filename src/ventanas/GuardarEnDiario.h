#pragma once

// Keeping a reading in the journal: the dialog that asks for its question and notes, and the
// journal's failures in our Spanish.

#include "Diario.h"
#include "OcultarEnWayland.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What was being done when it failed.
enum class UsoDiario { guardar, abrir, borrar, abrirLectura, importar };

// What went wrong with the journal kept in `archivo`, for a message box that names the file
// below it.
QString mensajeDeFallo(const FalloDiario& fallo, UsoDiario uso,
                       const std::filesystem::path& archivo);

// Says so in a message box if a damaged journal was set aside and a new one started.
void avisarSiApartado(QWidget* padre, Diario& diario);

// Runs `operacion` on the journal; a damaged file found on the way is set aside and it is
// tried once more on the new one. Any failure and any file set aside is told in a message
// box. True when it went well.
bool usarDiario(QWidget* padre, Diario& diario, UsoDiario uso,
                const std::function<FalloDiario(Diario&)>& operacion);

// The dialog's title as a reading is kept, and as the journal edits one of its entries.
inline const QString tituloGuardar = QStringLiteral("Guardar en el diario");
inline const QString tituloEditar = QStringLiteral("Editar la lectura");

// "Guardar en el diario" (or `titulo`): the question (one line, focused) and the notes.
// It closes only once the entry is kept: a failure is told over it, and what was typed stays
// there to try again or to copy.
class DialogoDiario : public OcultableEnWayland<QDialog> {
    Q_OBJECT
public:
    DialogoDiario(QWidget* padre, Diario& diario, const Entrada& entrada,
                  const QString& titulo = tituloGuardar);

    QLineEdit* pregunta;
    QPlainTextEdit* notas;
    QPushButton* guardar;
    QPushButton* cancelar;
    // The entry as kept, once accepted.
    Entrada entrada;

    void accept() override;

private:
    Diario& diario;
};

// Asks for the question and notes of `entrada` and keeps it: a new entry, or the same one
// changed. True when it was kept; on failure the message is shown and `entrada` is as it was.
bool guardarEnDiario(QWidget* padre, Diario& diario, Entrada& entrada,
                     const QString& titulo = tituloGuardar);

#pragma once

// "Diario de lecturas": the kept readings, newest first, each with its five faces, found by
// question, notes or card as the user types, opened again in the reading window, edited and
// deleted.

#include "Diario.h"
#include "OcultarEnWayland.h"

#include <QDialog>
#include <QListView>

#include <optional>

class AvisoBreve;
class FiltroDiario;
class ModeloDiario;
class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The list of entries. Reached by the keyboard, it has a screen reader read its current entry,
// as every move to another does.
class ListaDiario : public QListView {
    Q_OBJECT
public:
    using QListView::QListView;

signals:
    // The current entry has been told to a screen reader as the list took the focus.
    void entradaDicha();

protected:
    void focusInEvent(QFocusEvent* e) override;
};

class TDiarioForm : public OcultableEnWayland<QDialog> {
    Q_OBJECT
public:
    TDiarioForm(QWidget* owner, Diario& diario);

    // Reads the journal: false, with the reason told, if it cannot be read.
    bool cargar();

    QLineEdit* buscar;
    ListaDiario* lista;
    QLabel* vacio;         // said in place of an empty list
    QPlainTextEdit* notas; // of the selected entry, whole
    QHBoxLayout* botones;  // the row of the window's commands, "Cerrar" last
    QPushButton* abrir;
    QPushButton* editar;
    QPushButton* borrar;
    QPushButton* cerrar;
    AvisoBreve* aviso; // what a search found, and an entry changed or deleted
    // The commands on the current entry, also the list's context menu.
    QAction* accionAbrir;
    QAction* accionEditar;
    QAction* accionBorrar;
    ModeloDiario* modelo;
    FiltroDiario* filtro;

    // The confirmations.
    static const QString cambiada, borrada;
    // What a search found: "Encontradas 3 lecturas.", or that it found none.
    QString encontradas() const;

    // The journal's window over `owner`, once it has been read; returns when it closes.
    static void mostrar(QWidget* owner, Diario& diario);

private:
    // Reads on from the first screenful, once.
    void cargarResto();
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    std::optional<Entrada> restoDesde;
    int filaActual() const;
    // The current entry whole, as the journal keeps it; false, told, if it cannot be read.
    bool actualEntera(Entrada& e);
    void seleccionar(int fila);
    void alCambiarBusqueda();
    void alCambiarSeleccion();
    void leerNotasEnteras();
    std::optional<std::int64_t> notasPorLeer; // the entry whose notes the pane has a cut of
    void abrirActual();
    void editarActual();
    void borrarActual();
    // Says `texto` in the brief message once the window is back and its entry has been told.
    void confirmar(const QString& texto);

    Diario& diario;
    QTimer* decir; // the search's result, once the typing pauses
};

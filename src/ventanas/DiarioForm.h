#pragma once

// "Diario de lecturas": the kept readings, newest first, found by question, notes or card
// as the user types, opened again in the reading window, edited and deleted.

#include "Baraja.h"
#include "Diario.h"
#include "OcultarEnWayland.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QGlyphRun>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QTreeView;
class QPushButton;

// One entry on one line, as the list shows it and a screen reader reads it: date, question
// (or "Sin pregunta"), then the five cards in position order.
QString lineaDelDiario(const Entrada& e);

// An entry's line shaped once for a width: the glyphs of what fits, and of the ellipsis when
// it is cut, placed from the line's top left.
struct LineaCortada {
    QList<QGlyphRun> glifos;
    qreal ascenso = 0; // from the line's top to its baseline
    int corte = 0;     // the characters of the text kept: all of them when it fits
};
LineaCortada cortarLinea(const QString& texto, const QFont& fuente, qreal ancho);

// The instruction box of a reading opened from the journal: its date and its question, each
// on a line that fits `caja`.
QString encabezadoDelDiario(const Entrada& e, const QWidget* caja);

// Lays the card set as the entry was read: its cards at spread positions 0..4.
void ponerCartas(vcartas& baraja, const Entrada& e);

// The entries, with the ones matching the search in view.
class ModeloDiario : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void poner(std::vector<Entrada> entradas);
    // Older entries after those it has, shown at the end if they match the search.
    void anadir(std::vector<Entrada> entradas);
    void filtrar(const QString& texto);
    // Replaces the entry with its id, or drops it when `e` is null.
    void cambiar(std::int64_t id, const Entrada* e);

    // Folds every entry's text for the search; done once, after the window shows.
    void plegar();

    int rowCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    const Entrada& entrada(int fila) const { return todas[visibles[std::size_t(fila)]].entrada; }
    std::size_t total() const { return todas.size(); }

private:
    // The line and the folded text are made when first needed: ten thousand entries open
    // as fast as ten.
    struct Fila {
        Entrada entrada;
        std::string plegado; // question and notes, folded for the search
        bool plegada = false;
        mutable QString linea;
    };
    std::vector<Fila> todas;
    bool plegadas = true;
    std::vector<std::size_t> visibles;
    QString busqueda;
};

class TDiarioForm : public OcultableEnWayland<QDialog> {
    Q_OBJECT
public:
    explicit TDiarioForm(QWidget* owner);

    // Reads the journal: false, with the reason told, if it cannot be read.
    bool cargar();

    QLineEdit* buscar;
    QTreeView* lista; // one column: each entry one line, cut to the width
    QLabel* vacio;    // said in place of an empty list
    QLabel* notas;    // of the selected entry
    QPushButton* abrir;
    QPushButton* editar;
    QPushButton* borrar;
    QPushButton* cerrar;
    ModeloDiario* modelo;

    // The journal's window over `owner`, once it has been read; returns when it closes.
    static void mostrar(QWidget* owner);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Reads on from the first screenful, once.
    void cargarResto();
    std::optional<Entrada> restoDesde;
    int filaActual() const;
    void seleccionar(int fila);
    void alCambiarSeleccion();
    void abrirActual();
    void editarActual();
    void borrarActual();
};

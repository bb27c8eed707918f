#pragma once

// The journal's entries as a list model, and the search over them as a filter in front of it,
// so that the view keeps its selection on the entries a search leaves in view.

#include "Busqueda.h"
#include "Entrada.h"

#include <QAbstractListModel>
#include <QSortFilterProxyModel>

#include <functional>
#include <optional>
#include <vector>

// Every entry read so far, newest first; each row as DelegadoLectura draws it (RolFila) and as a
// screen reader reads it (Qt::AccessibleTextRole).
class ModeloDiario : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The window's role for a row's entry id.
    static constexpr int rolId = Qt::UserRole + 10;

    void poner(std::vector<Entrada> entradas);
    // Older entries after those it has.
    void anadir(std::vector<Entrada> entradas);
    // The entry with the same id, changed; or dropped.
    void cambiar(const Entrada& e);
    void quitar(std::int64_t id);

    const Entrada& entrada(int fila) const { return filas[std::size_t(fila)].entrada; }
    // The row of the entry `id`, or -1.
    int fila(std::int64_t id) const;
    std::size_t total() const { return filas.size(); }

    // Whether row `fila` matches `b`; its text is folded for the search the first time.
    bool coincide(int fila, const Busqueda& b) const;
    // Where the search reads an entry whole that the list has only a cut of (long notes), so
    // that a word far into them is found too. Unset, the cut is searched.
    std::function<bool(std::int64_t id, Entrada& entera)> leerEntera;
    // Folds every entry's text at once: done after the window shows, before a key is typed.
    void plegar();

    int rowCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;

private:
    // What a row shows is made when first needed: ten thousand entries open as fast as ten.
    struct Fila {
        explicit Fila(Entrada e) : entrada(std::move(e)) {}
        Entrada entrada;
        mutable std::optional<std::string> plegado; // question and notes, folded for the search
        mutable QString fecha, pregunta, notas;
        mutable bool hecha = false;
    };
    const std::string& plegadoDe(const Fila& f) const;
    std::vector<Fila> filas;
};

// The entries that match the search, in the model's order.
class FiltroDiario : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit FiltroDiario(ModeloDiario* modelo, QObject* padre = nullptr);

    void buscar(const QString& texto);
    QString busqueda() const { return texto; }
    bool buscando() const { return !criterio.vacia(); }

    // The entry at a row of the filter.
    const Entrada& entrada(int fila) const;
    int fila(std::int64_t id) const;

    // A row's accessible text starts with its place in the list: "2 de 7. …".
    QVariant data(const QModelIndex& i, int rol) const override;

protected:
    bool filterAcceptsRow(int fila, const QModelIndex& padre) const override;

private:
    ModeloDiario* modelo;
    QString texto;
    Busqueda criterio{""};
};

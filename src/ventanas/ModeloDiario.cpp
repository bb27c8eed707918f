/*
 * Holds the journal's entries in one vector and serves them to a view, with a search filter in
 * front that works on the same rows. Each change to the vector is made between Qt's begin and end
 * calls, which keep the view and the filter in step with it. The texts a row shows and its folded
 * search text are built on first need and cached in the row. The filter asks the model whether a
 * source row matches and translates row numbers between its own order and the model's.
 */
#include "ModeloDiario.h"

#include "DelegadoLectura.h"
#include "TextoDelDiario.h"

#include <algorithm>

void ModeloDiario::poner(std::vector<Entrada> entradas) {
    beginResetModel();
    filas.clear();
    filas.reserve(entradas.size());
    for (Entrada& e : entradas)
        filas.push_back(Fila(std::move(e)));
    endResetModel();
}

void ModeloDiario::anadir(std::vector<Entrada> entradas) {
    // An empty batch would give a last row before the first (7 to 6 with seven rows held), a range
    // beginInsertRows() does not accept.
    if (entradas.empty())
        return;
    const int desde = int(filas.size());
    beginInsertRows({}, desde, desde + int(entradas.size()) - 1);
    for (Entrada& e : entradas)
        filas.push_back(Fila(std::move(e)));
    endInsertRows();
}

void ModeloDiario::cambiar(const Entrada& e) {
    const int f = fila(e.id);
    if (f < 0)
        return;
    // A new Fila starts with its caches empty, so the next drawing and the next search work from
    // the changed entry.
    filas[std::size_t(f)] = Fila(e);
    emit dataChanged(index(f), index(f));
}

void ModeloDiario::quitar(std::int64_t id) {
    const int f = fila(id);
    if (f < 0)
        return;
    beginRemoveRows({}, f, f);
    filas.erase(filas.begin() + f);
    endRemoveRows();
}

int ModeloDiario::fila(std::int64_t id) const {
    const auto it = std::find_if(filas.begin(), filas.end(),
                                 [id](const Fila& f) { return f.entrada.id == id; });
    return it == filas.end() ? -1 : int(it - filas.begin());
}

const std::string& ModeloDiario::plegadoDe(const Fila& f) const {
    if (f.plegado)
        return *f.plegado;
    Entrada entera;
    // The whole entry is read only for one marked as cut; if no reader is set or the reading
    // fails, the cut itself is folded, and that result is cached just the same.
    const Entrada& e =
        f.entrada.recortada && leerEntera && leerEntera(f.entrada.id, entera) ? entera : f.entrada;
    f.plegado = normalizar(e.pregunta) + '\n' + normalizar(e.notas);
    return *f.plegado;
}

bool ModeloDiario::coincide(int fila, const Busqueda& b) const {
    // Returning here keeps an empty search from folding any text.
    if (b.vacia())
        return true;
    const Fila& f = filas[std::size_t(fila)];
    return b.coincide(plegadoDe(f), f.entrada);
}

void ModeloDiario::plegar() {
    for (const Fila& f : filas)
        plegadoDe(f);
}

int ModeloDiario::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(filas.size());
}

QVariant ModeloDiario::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= rowCount())
        return {};
    const Fila& f = filas[std::size_t(i.row())];
    if (!f.hecha && (rol == Qt::DisplayRole || rol == RolFila::pregunta || rol == RolFila::notas)) {
        f.fecha = fechaYOrigenDe(f.entrada);
        f.pregunta = preguntaDe(f.entrada);
        f.notas = seVeDanada(f.entrada) ? lecturaDanada : primeraLineaDeNotas(f.entrada);
        f.hecha = true;
    }
    switch (rol) {
    case Qt::DisplayRole:
        return f.fecha;
    case RolFila::pregunta:
        return f.pregunta;
    case RolFila::notas:
        return f.notas;
    case RolFila::cartas:
        return QVariant::fromValue(QList<int>(f.entrada.cartas.begin(), f.entrada.cartas.end()));
    case Qt::AccessibleTextRole:
        return textoAccesible(f.entrada);
    case rolId:
        return qint64(f.entrada.id);
    default:
        return {};
    }
}

FiltroDiario::FiltroDiario(ModeloDiario* modelo, QObject* padre)
    : QSortFilterProxyModel(padre), modelo(modelo) {
    setSourceModel(modelo);
}

void FiltroDiario::buscar(const QString& nuevo) {
    if (nuevo == texto)
        return;
    texto = nuevo;
    // Set before invalidate(), which runs filterAcceptsRow() against it.
    criterio = Busqueda(nuevo.toStdString());
    // One change of layout, not a signal for each run of rows shown or hidden: clearing a search
    // over ten thousand entries would insert them run by run. The rows that stay keep their
    // indexes, and the view its selection on them.
    invalidate();
}

const Entrada& FiltroDiario::entrada(int fila) const {
    return modelo->entrada(mapToSource(index(fila, 0)).row());
}

int FiltroDiario::fila(std::int64_t id) const {
    const int f = modelo->fila(id);
    // An entry the search hides maps to an invalid index, whose row is -1, so the caller gets the
    // same answer as for an unknown id.
    return f < 0 ? -1 : mapFromSource(modelo->index(f)).row();
}

QVariant FiltroDiario::data(const QModelIndex& i, int rol) const {
    if (rol == Qt::AccessibleTextRole && i.isValid())
        return QStringLiteral("%1 de %2. %3")
            .arg(i.row() + 1)
            .arg(rowCount())
            .arg(QSortFilterProxyModel::data(i, rol).toString());
    return QSortFilterProxyModel::data(i, rol);
}

bool FiltroDiario::filterAcceptsRow(int fila, const QModelIndex&) const {
    return modelo->coincide(fila, criterio);
}

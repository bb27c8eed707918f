#pragma once

// "Resumen del diario": how many readings a period holds and how often each card came in
// them, in any position and in each of the five, beside what chance alone gives; as a bar
// chart to take in at a glance and as a table a screen reader reads row by row.

#include "Diario.h"
#include "OcultarEnWayland.h"
#include "Resumen.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QDialog>

#include <vector>

class AvisoBreve;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

// The periods offered, in the order of the list.
enum class TipoPeriodo { todo, ultimos30Dias, esteAno, entreFechas };

// The period's bounds in local days, as the user counts them: the last 30 days are today and
// the 29 before; a year from its first second to its last; between two dates, both whole.
Periodo periodoDe(TipoPeriodo tipo, const QDateTime& ahora, QDate desde = {}, QDate hasta = {});

// The table: one row a card, in card number order, sorted by a proxy on Qt::UserRole.
class ModeloResumen : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Columna { carta, veces, azar, primeraPosicion, numColumnas = primeraPosicion + 5 };

    using QAbstractTableModel::QAbstractTableModel;
    void poner(const Resumen& r);
    const Resumen& resumen() const { return datos; }
    // Whether card `c` came markedly more or less often than chance gives.
    Desvio desvioDe(int c) const { return desvios[std::size_t(c)]; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

    // A row as it is heard: "XIII - La Muerte: 12 veces; por azar, 8,2; …".
    QString lineaDeCarta(int carta) const;

private:
    Resumen datos;
    std::array<Desvio, 22> desvios{}; // tested once for each count
};

class TResumenForm : public OcultableEnWayland<QDialog> {
    Q_OBJECT
public:
    TResumenForm(QWidget* owner, Diario& diario);

    // Counts the period chosen: false, with the reason told, if the journal cannot be read.
    bool cargar();

    QComboBox* periodo;
    QDateEdit* desde;
    QDateEdit* hasta;
    QLabel* cuantas; // the readings in the period, always in view
    QLabel* nota;    // what chance gives, the test, and whether the figures say much yet
    QComboBox* orden;
    QWidget* grafico;
    QTableView* tabla;
    QLabel* nunca; // the cards that never came
    QPushButton* cerrar;
    AvisoBreve* aviso; // the new count, said when the period changes
    ModeloResumen* modelo;
    QSortFilterProxyModel* ordenado;

    // The clock the periods are counted from; the present time unless a test sets it.
    QDateTime ahora;

    // The summary's window over `owner`, once counted; returns when it closes.
    static void mostrar(QWidget* owner, Diario& diario);

private:
    void alCambiarPeriodo();
    void mostrarResumen();
    Diario& diario;
};

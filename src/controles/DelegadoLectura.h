#pragma once

// A kept reading as a row of a list: its five faces, small and in position order, beside three
// lines (its date, its question, the first line of its notes), each cut to the width.

#include "LineaCortada.h"

#include <QCache>
#include <QStyledItemDelegate>

// What the delegate asks the model of a row, beside Qt::DisplayRole, its first line.
namespace RolFila {
inline constexpr int cartas = Qt::UserRole + 1; // QList<int>: the five card numbers, -1 if unknown
inline constexpr int pregunta = Qt::UserRole + 2; // QString: the second line
inline constexpr int notas = Qt::UserRole + 3;    // QString: the third line, may be empty
} // namespace RolFila

class DelegadoLectura : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A face as the rows draw it, in device-independent pixels: the card's 80 x 130, reduced.
    static constexpr QSize lado{24, 39};
    static constexpr int margen = 4; // around the faces and the lines
    static constexpr int entreCaras = 2;
    static constexpr int trasCaras = 10; // between the last face and the lines
    // Where the lines start, from the row's left.
    static constexpr int inicioLineas = margen + 5 * lado.width() + 4 * entreCaras + trasCaras;

    void paint(QPainter* p, const QStyleOptionViewItem& opcion,
               const QModelIndex& i) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& i) const override;

    // The colours of a row's background and its text, as painted: the palette's, with the text
    // changed to black or white where it would not read on its background.
    static std::pair<QColor, QColor> colores(const QStyleOptionViewItem& opcion);

private:
    struct Guardada {
        LineaCortada linea;
        QFont fuente;
        int ancho;
    };
    const LineaCortada& cortada(const QString& texto, const QFont& fuente, int ancho) const;
    // The lines of a few screenfuls of rows, shaped once.
    mutable QCache<QString, Guardada> lineas{600};
};

// The face of card `numero` at `lado`, for a screen of device pixel ratio `escala`: reduced
// once from the built-in picture and kept. Null when the card is unknown.
QImage caraPequena(int numero, qreal escala);

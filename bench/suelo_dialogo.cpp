// The floor for the reading window: a click in a bare window opens a bare modal dialog of the
// same size, with five card faces, decoded with libjpeg as it opens, and twenty texts in a
// scroll area, four to a row: the heading, the card's name, its text and the row's number.

#include "Baraja.h"
#include "suelo_jpeg.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace {

void abrirLectura(QWidget* duena, const vcartas& baraja) {
    QDialog lectura(duena);
    lectura.setWindowTitle(QStringLiteral("Suelo: lectura"));
    lectura.setFixedSize(622, 420);

    auto* area = new QScrollArea(&lectura);
    area->setGeometry(0, 65, 622, 314);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    auto* contenido = new QWidget;
    contenido->setMinimumHeight(873);
    for (int k = 0; k < numPosiciones; ++k) {
        const int y = 15 + 176 * k;
        const carta& c = baraja.cartas[std::size_t(k)];
        auto* cara = new QLabel(contenido);
        cara->setGeometry(40, y, 80, 130);
        cara->setPixmap(QPixmap::fromImage(
            decodificarSuelo(QStringLiteral(":/img/cara-%1.jpg").arg(k, 2, 10, QChar('0')))));
        const auto texto = [&](const QString& t, const QFont& letra, QRect donde) {
            auto* l = new QLabel(t, contenido);
            l->setFont(letra);
            l->setWordWrap(true);
            l->setGeometry(donde);
        };
        texto(QString::fromUtf8(titulosPosicion[std::size_t(k)]), letraSuelo(19),
              {152, y, 425, 33});
        texto(QString::fromStdString(textoPara(c, k)), letraSuelo(15), {152, y + 32, 425, 121});
        texto(QString::fromStdString(c.nombre), letraSuelo(10, true), {8, y + 131, 145, 22});
        texto(QStringLiteral("%1 de %2").arg(k + 1).arg(numPosiciones), letraSuelo(11),
              {8, y + 153, 145, 16});
    }
    area->setWidget(contenido);

    auto* cerrar = new QPushButton(QStringLiteral("Otra tirada"), &lectura);
    cerrar->setGeometry(248, 387, 113, 25);
    QObject::connect(cerrar, &QPushButton::clicked, &lectura, &QDialog::accept);
    lectura.exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(letraSuelo(11));
    const vcartas baraja;

    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Suelo: principal"));
    ventana.setFixedSize(627, 409);
    auto* abrir = new QPushButton(QStringLiteral("Abrir"), &ventana);
    abrir->setGeometry(0, 0, 627, 409);
    QObject::connect(abrir, &QPushButton::clicked, &ventana,
                     [&] { abrirLectura(&ventana, baraja); });

    ventana.move(ventana.screen()->availableGeometry().center() - ventana.rect().center());
    ventana.show();
    return app.exec();
}

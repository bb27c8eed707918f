// The floor for start-up: the least a Qt program does to put the main window's content on the
// screen. A bare window of the same size shows the banner, the 22 card pictures and one line
// of text with plain labels. The 22 cards all show the card back, which is decoded once, as the
// program must do: decoding the same picture 22 times would make this floor slower than needed.

#include "suelo_jpeg.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <array>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(letraSuelo(11));

    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Suelo: ventana"));
    ventana.setFixedSize(627, 409);

    auto* banner = new QLabel(&ventana);
    banner->setGeometry(1, 1, 625, 89);
    banner->setAlignment(Qt::AlignCenter);
    banner->setPixmap(QPixmap::fromImage(decodificarSuelo(QStringLiteral(":/img/banner.jpg"))));

    const QPixmap dorso = QPixmap::fromImage(decodificarSuelo(QStringLiteral(":/img/dorso.jpg")));
    constexpr std::array<int, 11> columnas = {0, 48, 96, 144, 192, 240, 288, 336, 384, 432, 481};
    constexpr std::array<int, 2> filas = {56, 144};
    for (int s = 0; s < 22; ++s) {
        auto* carta = new QLabel(&ventana);
        carta->setGeometry(56 + columnas[s % 11], 107 + filas[s / 11], 40, 80);
        carta->setPixmap(dorso);
    }

    auto* texto = new QLabel(
        QStringLiteral("Selecciona cinco cartas mientras piensas en la pregunta a consultar"),
        &ventana);
    texto->setFont(letraSuelo(13));
    texto->setGeometry(56, 112, 521, 20);
    texto->setAlignment(Qt::AlignCenter);

    ventana.move(ventana.screen()->availableGeometry().center() - ventana.rect().center());
    ventana.show();
    return app.exec();
}

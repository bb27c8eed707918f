#pragma once

// The application object, with its title, Qt's own texts in Spanish, and the display of an
// error that ends start-up.

#include <QApplication>
#include <QString>
#include <QTranslator>

#include <exception>
#include <functional>

// The message of an exception: its what() for a standard one, "" otherwise.
QString mensajeDe(const std::exception_ptr& e);

class Aplicacion : public QApplication {
    Q_OBJECT
public:
    Aplicacion(int& argc, char** argv, const QString& titulo);

    // Shows an exception's message in an error box captioned with the title.
    void mostrarExcepcion(const std::exception_ptr& e);

    // How an error message reaches the user; tests replace it.
    std::function<void(const QString&)> mostrarError;

private:
    QTranslator textosDeQt;
};

#pragma once

#include <QFrame>

// A panel with a one-pixel bevel.
class TPanel : public QFrame {
    Q_OBJECT
public:
    enum Bisel { ninguno, elevado, hundido };
    TPanel(QWidget* parent, Bisel bisel);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Bisel bisel;
};

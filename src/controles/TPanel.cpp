#include "TPanel.h"

TPanel::TPanel(QWidget* parent, Bisel bisel) : QFrame(parent) {
    switch (bisel) {
    case ninguno:
        setFrameStyle(QFrame::NoFrame);
        break;
    case elevado:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case hundido:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
    setLineWidth(1);
}

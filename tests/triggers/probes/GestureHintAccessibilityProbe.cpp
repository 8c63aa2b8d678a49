// Shows the gesture hint, asking, with the built-in English names, for a screen reader to read
// over the AT-SPI bus (see read-gesture-hint-accessibility.py). Runs until it is ended.
#include "Kestrane/triggers/GestureHintModel.h"
#include "Kestrane/triggers/GestureHintView.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    kestrane::GestureHintModel model;
    kestrane::GestureHintView view(
        model, kestrane::TrackpadSettingsPicture::Environment{nullptr, nullptr, [] { return true; }});
    view.setOpenSettings([] {});
    view.show();
    return application.exec();
}

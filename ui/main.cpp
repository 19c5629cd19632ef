#include "ui/TForm1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TForm1 window;
    const QStringList args = QApplication::arguments();
    window.show();
    if (args.size() > 1)
        window.openPath(args.at(1));
    return app.exec();
}

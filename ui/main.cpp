#include "ui/AppFont.h"
#include "ui/EditorStart.h"
#include "ui/ExitAfterShow.h"
#include "ui/QtTranslations.h"
#include "ui/TForm1.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("valgard-editor"));

    using valgard::EditorStart;
    const EditorStart::Arguments arguments = EditorStart::parse(QApplication::arguments());
    if (arguments.action == EditorStart::Arguments::Action::Help) {
        std::cout << arguments.message.toLocal8Bit().constData();
        return 0;
    }
    if (arguments.action == EditorStart::Arguments::Action::Error) {
        std::cerr << "valgard-editor: " << arguments.message.toLocal8Bit().constData() << std::endl;
        return 2;
    }

    valgard::AppFont::install();
    valgard::QtTranslations::install();
    const auto window = EditorStart::start(arguments);
    valgard::ExitAfterShow::watch(*window);
    window->show();
    return app.exec();
}

#include "store/Settings.h"
#include "ui/AppFont.h"
#include "ui/AppIdentity.h"
#include "ui/EditorStart.h"
#include "ui/ExitAfterShow.h"
#include "ui/InterfaceLanguage.h"
#include "ui/MainWindow.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    using valgard::EditorStart;
    // --help and --version are answered before QApplication, which needs a display.
    if (const auto answer = EditorStart::printOnlyAnswer(argc, argv)) {
        std::cout << answer->message.toLocal8Bit().constData();
        return 0;
    }

    QApplication app(argc, argv);
    valgard::AppIdentity::install();

    const EditorStart::Arguments arguments = EditorStart::parse(QApplication::arguments());
    if (arguments.action == EditorStart::Arguments::Action::Help ||
        arguments.action == EditorStart::Arguments::Action::Version) {
        std::cout << arguments.message.toLocal8Bit().constData();
        return 0;
    }
    if (arguments.action == EditorStart::Arguments::Action::Error) {
        std::cerr << "valgard-editor: " << arguments.message.toLocal8Bit().constData() << std::endl;
        return 2;
    }

    valgard::AppFont::install();
    // The language is chosen before any window exists: the windows take
    // their texts once, when they are built.
    using valgard::InterfaceLanguage;
    const QString chosen =
        valgard::Settings(valgard::Settings::defaultPath(QCoreApplication::applicationFilePath())).language();
    InterfaceLanguage::install(InterfaceLanguage::choose(chosen));
    const auto window = EditorStart::start(arguments);
    valgard::ExitAfterShow::watch(*window);
    window->show();
    return app.exec();
}

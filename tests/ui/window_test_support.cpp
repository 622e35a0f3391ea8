#include "window_test_support.h"

#include "document/cp932.h"
#include "render/raster_surface.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace pelvoran {

WindowFixture::WindowFixture() : window(std::make_unique<MainWindow>(dialogs))
{
    window->show();
    QApplication::processEvents();
}

void WindowFixture::addTile(const QString& text)
{
    window->textBox->setText(text);
    click(window->addButton);
}

void WindowFixture::click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

void setUpFonts()
{
    // Each test program has user settings of its own (the recent files), apart from the user's
    // and from the other test programs running beside it.
    static QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication::setApplicationName(QStringLiteral("PelvoranSE"));
}

std::string cp(const char* utf8) { return cp932(utf8); }

} // namespace pelvoran

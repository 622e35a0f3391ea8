#include "window_test_support.h"

#include "document/cp932.h"
#include "render/raster_surface.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace pelvoran {

WindowFixture::WindowFixture() : window(std::make_unique<MainWindow>(dialogs))
{
    window->show();
    QApplication::processEvents();
}

void WindowFixture::addTile(const QString& text)
{
    window->Edit1->setText(text);
    click(window->Button1);
}

void WindowFixture::click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

void setUpFonts()
{
    // The recent files list of the tests stays apart from the user's settings.
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setApplicationName(QStringLiteral("PelvoranSE"));
}

std::string cp(const char* utf8) { return cp932(utf8); }

} // namespace pelvoran

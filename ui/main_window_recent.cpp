// Opening without the chooser: a project file dropped on the window, and the recent files of
// the file menu. Both take the open command's steps after its chooser: the question, then the
// reset, the validation and the load.
#include "ui/main_window.h"

#include "document/messages.h"
#include "ui/edit_history.h"
#include "ui/recent_files.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace pelvoran {

void MainWindow::buildRecentFilesMenu()
{
    QMenu* fileMenu = menu(CommandMenu::File);
    recentFilesMenu_ = new QMenu(QStringLiteral("最近使ったファイル"), fileMenu);
    fileMenu->insertMenu(exitSeparator_, recentFilesMenu_);
    fileMenu->insertSeparator(recentFilesMenu_->menuAction());
    // Another window may have changed the list since.
    connect(fileMenu, &QMenu::aboutToShow, this, &MainWindow::fillRecentFilesMenu);
}

void MainWindow::fillRecentFilesMenu()
{
    recentFilesMenu_->clear();
    const QStringList paths = recentFiles_->paths();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        QString shown = path;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        recentFilesMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), this,
                                   [this, path] { openRecentFile(path); });
    }
    recentFilesMenu_->setEnabled(!paths.isEmpty());
}

void MainWindow::openRecentFile(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        dialogs_.showMessage(QString::fromStdString(messages::recentFileMissing(path.toStdString())));
        recentFiles_->remove(path);
        fillRecentFilesMenu();
        return;
    }
    openAfterQuestion(path);
}

void MainWindow::openDroppedFiles(const QList<QUrl>& urls)
{
    // A drop of text, or of addresses that are no files, names nothing to open.
    if (urls.isEmpty()) {
        dialogs_.showMessage(QString::fromUtf8(messages::kDropWithoutFile));
        return;
    }
    if (urls.size() != 1) {
        dialogs_.showMessage(QString::fromUtf8(messages::kOneDroppedFileAtATime));
        return;
    }
    const QUrl& url = urls.constFirst();
    const QFileInfo file(url.toLocalFile());
    if (!url.isLocalFile() || !file.isFile() || file.suffix().compare(QStringLiteral("pvd"), Qt::CaseInsensitive) != 0) {
        const QString name = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
        dialogs_.showMessage(QString::fromStdString(messages::droppedFileNotProject(name.toStdString())));
        return;
    }
    openAfterQuestion(file.absoluteFilePath());
}

void MainWindow::openAfterQuestion(const QString& path)
{
    runCommand([this, &path] {
        if (!confirmDiscard())
            return;
        openProjectFile(path);
    });
}

} // namespace pelvoran

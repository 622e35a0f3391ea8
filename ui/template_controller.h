// The window's templates and transparent background, in one controller: "テンプレートから新規作成"
// (the file menu; a copy of a template as a new, untitled document), "テンプレートを適用…" (the
// edit menu; the template's looks cycled over the selected tiles, or all, with its general
// settings and background, one undoable step), "テンプレートとして保存…" (the file menu; the strip
// into the user's template folder), and "背景を透明にする" in 画像設定 (kept in the user's
// settings, not in the project): image exports write PNG with alpha, the preview shows a
// checkerboard where the strip is clear, and the copied image carries alpha.
//
// Its items are rows of the command table. It owns its preview layer and the transparent
// image it shows; it changes the document, the settings boxes and the user's settings, and
// reaches the window only through its context.
#pragma once

#include "files/template_folders.h"
#include "render/raster_surface.h"
#include "ui/dialogs.h"
#include "ui/window_context.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAction;

namespace pelvoran {

class TemplateController final {
public:
    // `transparentItem` is the check item 背景を透明にする, set here from the user's settings;
    // `projectChooser` the project save chooser, whose types テンプレートとして保存… offers.
    TemplateController(WindowContext context, QAction& transparentItem, const FileChooser& projectChooser);
    ~TemplateController();
    TemplateController(const TemplateController&) = delete;
    TemplateController& operator=(const TemplateController&) = delete;

    // The template chooser: one of `templates`, each shown with its picture, or nothing when
    // the user cancels. A dialog in the program; the tests put their own in.
    using Picker = std::function<std::optional<TemplateEntry>(const std::vector<TemplateEntry>& templates, const QString& title)>;
    void setPicker(Picker picker) { picker_ = std::move(picker); }

    void newFromTemplate();   // テンプレートから新規作成
    void applyTemplate();     // テンプレートを適用…
    void saveAsTemplate();    // テンプレートとして保存…
    void setTransparentBackground(bool on); // 背景を透明にする
    // After 画像をコピー: while the background is clear, the copied image again with alpha.
    void copyImageWithAlpha();

    // A template's look: its strip rendered with 2x2 anti-aliasing, at most `height` pixels
    // high; a null image when it cannot be drawn.
    static QImage pictureOf(const std::string& path, int height = 40);
    // The last render's result with alpha (ARGB32, not premultiplied), as the transparent
    // export writes it; kept until the strip changes.
    QImage transparentImage();

private:
    std::optional<TemplateEntry> pick(const QString& title);

    WindowContext c_;
    QAction& transparentItem_;
    const FileChooser& projectChooser_;
    Picker picker_;
    QPointer<QWidget> checkerLayer_;
    // The result the transparent image was made from, to know when it is stale.
    RasterSurface madeFrom_;
    std::vector<int> madeFromBoxes_;
    RasterSurface transparent_;
};

} // namespace pelvoran

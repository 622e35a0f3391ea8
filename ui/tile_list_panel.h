// 文字一覧: the heading, its rule and the tile list with its model.
// Owns these widgets and the model: builds them at their places (window_layout.h), names them
// and tells a screen reader what they are. It changes nothing else; the commands announce
// their changes of the document to model() before they make them, and select rows through
// tileList().
#pragma once

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QWidget;

namespace pelvoran {

class ShapeWidget;
class TileListModel;
class TileListView;
struct TileDocument;

class TileListPanel final {
public:
    // Builds the controls on `client`, after the controls already there, for `document`;
    // a row that cannot be drawn goes to `reportRowError` with the error's message.
    TileListPanel(QWidget& client, const TileDocument& document,
                  std::function<void(const std::string&)> reportRowError);
    ~TileListPanel();
    void nameForReaders();

    QLabel* tileListHeading() const { return heading_; }
    ShapeWidget* tileListRule() const { return rule_; }
    TileListView* tileList() const { return list_; }
    TileListModel& model() const { return *model_; }

private:
    QLabel* heading_ = nullptr;
    ShapeWidget* rule_ = nullptr;
    std::unique_ptr<TileListModel> model_;
    TileListView* list_ = nullptr;
};

} // namespace pelvoran

// The memory an undo history holds on a long strip: 1000 one-tile steps on a strip of 3000
// tiles, measured as the heap bytes still allocated once they are recorded (every allocation
// of this program is counted), and every step undone back to the first document.
#include "document/cp932.h"
#include "ui/edit_history.h"

#include <QTest>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Bytes allocated by operator new and not yet freed; each block carries its size in front.
std::atomic<long long> liveBytes{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    liveBytes += static_cast<long long>(size);
    return block + kHeader;
}

void release(void* pointer) noexcept
{
    if (!pointer)
        return;
    unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
    liveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* pointer) noexcept { release(pointer); }
void operator delete[](void* pointer) noexcept { release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { release(pointer); }

using namespace pelvoran;

class UndoMemoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thousandStepsOnALongStripHoldLittle();
};

void UndoMemoryTest::thousandStepsOnALongStripHoldLittle()
{
    constexpr int kTiles = 3000;
    constexpr int kSteps = 1000;
    constexpr long long kLimit = 50LL * 1024 * 1024;

    EditState window;
    const TileValues tile{cp932("山"), "30", "0", "10485760", "16777215", "10485760", "0", "3"};
    for (int i = 0; i < kTiles; ++i)
        window.document.appendTile(tile, cp932("□山 (30)"));
    const TileDocument first = window.document;
    bool modified = false;

    const long long before = liveBytes.load();
    {
        EditHistory history([&window] { return window; },
                            [&window](const EditState&, const TileChange& change, StepDirection direction, Replay) {
                                if (direction == StepDirection::Undo)
                                    change.revert(window.document);
                                else
                                    change.apply(window.document);
                            },
                            modified);
        for (int step = 0; step < kSteps; ++step) {
            const EditState previous = window;
            // Add, replace and delete in turn, spread over the strip.
            const int at = (step * 7) % kTiles;
            if (step % 3 == 0) {
                window.document.insertTile(at, tile, cp932("□川 (30)"));
            } else if (step % 3 == 1) {
                TileValues other = tile;
                other.text = cp932("海");
                window.document.replaceTile(at, other, cp932("□海 (30)"));
            } else {
                window.document.deleteTile(at);
            }
            history.record(QStringLiteral("step"), Replay::Nothing, previous);
        }
        QCOMPARE(history.stack().count(), kSteps);
        // The document itself has one tile more than at the start (334 adds, 333 deletes): the
        // rest is the history's.
        const long long held = liveBytes.load() - before;
        qInfo("%d steps on %d tiles hold %lld bytes", kSteps, kTiles, held);
        QVERIFY2(held < kLimit, qPrintable(QString::number(held)));
        while (history.stack().canUndo())
            history.undo();
        QVERIFY(window.document == first);
        QVERIFY(!modified);
    }
}

QTEST_MAIN(UndoMemoryTest)
#include "undo_memory_test.moc"

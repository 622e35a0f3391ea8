// The list that holds its texts back to back: every edit gives what a vector of strings would,
// also when the new text is a view of the list itself, and reads past the end are the list
// index error.
#include "document/messages.h"
#include "document/string_list.h"
#include "expect_system_error.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <random>

namespace pelvoran {
namespace {

// Each step applies one random edit to both containers. Inside the loop only the counts are
// compared, so a wrong text with the right count shows up in the comparisons after the last step.
TEST(StringList, EditsMatchAVectorOfStrings)
{
    // The fixed seed makes each run perform the same edits, so the step number printed on a
    // failure can be reached again.
    std::mt19937 random(23);
    StringList list;
    std::vector<std::string> model;
    // The explicit length 3 keeps the zero byte and the "b" after it; built from the literal
    // alone, the string would end at "a".
    const std::string texts[] = {"", "A", "山", "x y", std::string(40, 'w'), std::string("a\0b", 3)};
    for (int step = 0; step < 4000; ++step) {
        const std::string& text = texts[random() % std::size(texts)];
        const int size = static_cast<int>(model.size());
        // On an empty list this is 0, which is a valid place to insert or splice but no entry, so
        // the cases that touch an entry test size first.
        const int at = size == 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(size));
        switch (random() % 7) {
        case 0:
            list.append(text);
            model.push_back(text);
            break;
        case 1:
            list.insert(size == 0 ? 0 : at + 1, text);
            model.insert(model.begin() + (size == 0 ? 0 : at + 1), text);
            break;
        case 2:
            if (size > 0) {
                list.remove(at);
                model.erase(model.begin() + at);
            }
            break;
        case 3:
            if (size > 0) {
                list.set(at, text);
                model[static_cast<std::size_t>(at)] = text;
            }
            break;
        case 4: // a view of the list itself as the new text
            if (size > 0) {
                const int from = static_cast<int>(random() % static_cast<unsigned>(size));
                // The view points into the list's own storage, which the edit may move or
                // overwrite while the text is still being read. It is taken anew for the insert
                // below because the set may have made the first one stale.
                list.set(at, list.view(from));
                model[static_cast<std::size_t>(at)] = model[static_cast<std::size_t>(from)];
                list.insert(at, list.view(from));
                model.insert(model.begin() + at, std::string(model[static_cast<std::size_t>(from)]));
            }
            break;
        case 5: { // a run of entries replaced by a longer or shorter one
            // The range is 0 to size - at, so the run never passes the end: with size 5 and at 3
            // it is 0, 1 or 2. With 0 to 3 new texts the splice can also be a pure removal, a pure
            // insertion or no change.
            const int removed = static_cast<int>(random() % static_cast<unsigned>(size - at + 1));
            std::vector<std::string> inserted(random() % 4);
            for (std::string& entry : inserted)
                entry = texts[random() % std::size(texts)];
            list.splice(at, removed, inserted);
            model.erase(model.begin() + at, model.begin() + at + removed);
            model.insert(model.begin() + at, inserted.begin(), inserted.end());
            break;
        }
        default:
            if (random() % 50 == 0) {
                list.clear();
                model.clear();
            }
        }
        ASSERT_EQ(list.count(), static_cast<int>(model.size())) << step;
    }
    EXPECT_EQ(list.items(), model);
    // A list with a long edit history must equal one built directly from the same texts.
    EXPECT_EQ(list, StringList(model));
    for (int i = 0; i < list.count(); ++i)
        EXPECT_EQ(list.at(i), model[static_cast<std::size_t>(i)]);
}

TEST(StringList, ReadsAndEditsOutsideTheListAreTheListIndexError)
{
    StringList list{"a", "b"};
    test::expectSystemError([&] { (void)list.at(2); }, messages::listIndexOutOfRange(2));
    test::expectSystemError([&] { (void)list.view(-1); }, messages::listIndexOutOfRange(-1));
    test::expectSystemError([&] { (void)list.set(2, "x"); }, messages::listIndexOutOfRange(2));
    test::expectSystemError([&] { (void)list.remove(2); }, messages::listIndexOutOfRange(2));
    test::expectSystemError([&] { (void)list.insert(3, "x"); }, messages::listIndexOutOfRange(3));
    // The error names the end of the run, 1 + 2 = 3, and not its start, which is valid here.
    test::expectSystemError([&] { list.splice(1, 2, {}); }, messages::listIndexOutOfRange(3));
    test::expectSystemError([&] { list.splice(3, 0, {"x"}); }, messages::listIndexOutOfRange(3));
    // The count itself is a valid insert position and appends. The result also shows that the
    // refused edits above left "a" and "b" in place.
    list.insert(2, "c");
    EXPECT_EQ(list, (StringList{"a", "b", "c"}));
}

// Each edit says from which index the entries may differ; a reader that kept a version learns
// the lowest such index since, or that it cannot know.
TEST(StringList, VersionsTellFromWhereTheEntriesMayHaveChanged)
{
    struct Case {
        const char* name;
        std::function<void(StringList&)> edit;
        int first;
    };
    const Case cases[] = {
        {"append", [](StringList& l) { l.append("x"); }, 5},
        {"insert", [](StringList& l) { l.insert(2, "x"); }, 2},
        {"remove", [](StringList& l) { l.remove(3); }, 3},
        {"set", [](StringList& l) { l.set(4, "x"); }, 4},
        {"set to the same text", [](StringList& l) { l.set(1, "b"); }, 1},
        {"splice", [](StringList& l) { l.splice(1, 2, {"x"}); }, 1},
        {"clear", [](StringList& l) { l.clear(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StringList list{"a", "b", "c", "d", "e"};
        const std::uint64_t before = list.version();
        EXPECT_EQ(list.firstChangeSince(before), INT_MAX);
        c.edit(list);
        EXPECT_NE(list.version(), before);
        EXPECT_EQ(list.firstChangeSince(before), c.first);
    }

    StringList list{"a", "b", "c", "d", "e"};
    const std::uint64_t start = list.version();
    list.set(3, "x");
    const std::uint64_t afterSet = list.version();
    list.append("y");
    list.insert(1, "z");
    EXPECT_EQ(list.firstChangeSince(start), 1);
    EXPECT_EQ(list.firstChangeSince(afterSet), 1);

    // A failed edit changes nothing, its version included.
    const std::uint64_t beforeFailure = list.version();
    EXPECT_ANY_THROW(list.set(99, "x"));
    EXPECT_EQ(list.version(), beforeFailure);

    // A copy holds its original's version while their entries are the same, and its own after.
    StringList copy = list;
    EXPECT_EQ(copy.version(), list.version());
    EXPECT_EQ(copy.firstChangeSince(start), 1);
    copy.append("c");
    list.append("l");
    EXPECT_NE(copy.version(), list.version());
    EXPECT_EQ(copy.firstChangeSince(list.version()), std::nullopt);
    EXPECT_EQ(list.firstChangeSince(copy.version()), std::nullopt);
    // Equal entries compare equal whatever their versions.
    copy.set(copy.count() - 1, "l");
    EXPECT_EQ(copy, list);

    // A version the list never held, or one too many changes ago, is not known.
    EXPECT_EQ(StringList{"a"}.firstChangeSince(start), std::nullopt);
    StringList many{"a"};
    const std::uint64_t old = many.version();
    for (int i = 0; i < 8; ++i)
        many.append("x");
    EXPECT_EQ(many.firstChangeSince(old), 1);
    many.append("x");
    EXPECT_EQ(many.firstChangeSince(old), std::nullopt);

    // An assignment of an earlier state gives the earlier version back; the later one is
    // then not known.
    StringList saved = many;
    const std::uint64_t savedVersion = saved.version();
    many.remove(0);
    const std::uint64_t later = many.version();
    many = saved;
    EXPECT_EQ(many.version(), savedVersion);
    EXPECT_EQ(many.firstChangeSince(later), std::nullopt);

    // The list moved from is empty, as a list never changed.
    StringList taken = std::move(many);
    EXPECT_EQ(taken.version(), savedVersion);
    EXPECT_EQ(many.count(), 0); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(many.version(), 0u);
}

} // namespace
} // namespace pelvoran

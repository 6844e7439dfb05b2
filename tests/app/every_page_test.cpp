// Every page of every form opens on the demo company's data without a server error or any other
// message: each page shown, the filter dialog of the first page and every print preview, the way
// the client's gallery visits them.
#include "DemoFixture.h"

#include "app/Gallery.h"

#include <QTemporaryDir>

namespace kalvora::test {
namespace {

constexpr int Shards = 6;

class EveryPageTest : public DemoTest, public ::testing::WithParamInterface<int> {};

// The forms of one shard, so that the walk runs beside itself.
QStringList shard(int n) {
    QStringList forms;
    int i = 0;
    for (const app::FormEntry *e : app::FormRegistry::all())
        if (!e->pending && i++ % Shards == n) forms << e->formClass;
    return forms;
}

TEST_P(EveryPageTest, OpensWithoutAMessage) {
    startWithEveryRight();
    ASSERT_TRUE(dialogs->messages().isEmpty()) << dialogs->messages().join("\n").toStdString();
    QString current;
    // A print's own question for its order is part of printing; a message is not.
    dialogs->onShow = [&](const ui::ScriptedDialogs::Shown &s) {
        if (s.kind != "message") return;
        ADD_FAILURE() << "a " << s.kind.toStdString() << " on the way through " << current.toStdString()
                      << ": \"" << s.caption.toStdString() << "\" " << s.text.toStdString();
    };
    mf->resize(1280, 800);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList forms = shard(GetParam());
    ASSERT_FALSE(forms.isEmpty());
    int written = 0;
    for (const QString &form : forms) {
        current = form;
        written += app::writeGallery(*mf, dir.path(), {form});
    }
    dialogs->onShow = nullptr;
    // Every form left at least its first page.
    EXPECT_GE(written, forms.size());
}

INSTANTIATE_TEST_SUITE_P(Forms, EveryPageTest, ::testing::Range(0, Shards));

} // namespace
} // namespace kalvora::test

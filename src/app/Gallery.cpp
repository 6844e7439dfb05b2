/*
 * Walks through the registered forms, opens each by its menu item or tool button and writes PNG
 * pictures of its pages, dialogs and print previews into a folder. Modal dialogs would stop the
 * run, so actions that may open one go through catching, where a timer pictures and dismisses
 * them. The main window has to be running with its menu built, as the forms are opened through it.
 */
#include "app/Gallery.h"

#include "app/FormRegistry.h"
#include "app/MainFrm.h"
#include "app/templates/EntryPage.h"
#include "platform/report/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTimer>
#include <functional>
#include <QToolButton>
#include <cstdio>

namespace kalvora::app {

namespace {

class Gallery {
public:
    Gallery(TMainFrm &main, const QString &dir) : m_main(main), m_dir(dir) {}

    // Opens the form as a user would, so its titles and rights are set by the real command. If no
    // instance results, the form is skipped.
    void form(const FormEntry &entry) {
        if (entry.menuItem == "ToolButton1")
            m_main.ToolButton1->click();
        else if (QAction *item = m_main.menuItem(entry.menuItem))
            item->trigger();
        ChildForm *f = FormRegistry::instance(entry.formClass).data();
        if (!f) return;
        if (auto *frame = qobject_cast<QMdiSubWindow *>(f->parentWidget())) frame->showMaximized();
        settle();
        const QString name = f->objectName();
        auto *browse = qobject_cast<TBrowseFrm *>(f);
        if (!browse) {
            save(f->grab().toImage(), name);
        } else {
            for (int tab = 0; tab < browse->PageControl1->count(); ++tab) {
                if (!browse->PageControl1->isTabVisible(tab)) continue;
                const QString shown = QStringLiteral("%1-%2-dialog").arg(name).arg(tab + 1);
                // Changing the page can itself open a dialog. That picture gets a name of its own,
                // ending in "-dialog", because the page's picture follows under another.
                catching([&] { browse->PageControl1->setCurrentIndex(tab); }, shown);
                const QString page = QStringLiteral("%1-%2-%3").arg(name).arg(tab + 1).arg(
                    plain(browse->PageControl1->tabText(tab)));
                save(f->grab().toImage(), page);
                auto *entryForm = qobject_cast<TEntryBrowseFrm *>(f);
                const bool entryPage = entryForm && entryForm->isEntryPage();
                // The filter dialog is pictured once for the form, from its first page.
                if (tab == 0) click(browse->tbFilter, page + "-filter");
                // Document prints go to the printer from a list page; only their previews are wanted.
                // A list without rows has no print to picture, only its refusal.
                const db::Query *list = entryPage || tab >= browse->pageCount() ? nullptr : browse->page(tab).qB;
                const bool rows = entryPage || (list && list->isOpen() && !list->isEmpty());
                // Plain tbPrint is pressed on list pages with rows, the numbered buttons such as
                // tbPrint2 on the entry page. The comparison with entryPage makes that choice.
                for (QToolButton *b : f->findChildren<QToolButton *>(QRegularExpression("^tbPrint\\d*$")))
                    if (b->isVisible() && b->isEnabled() && (b->objectName() == "tbPrint") != entryPage &&
                        (b->objectName() != "tbPrint" || rows))
                        click(b, page + "-" + plain(b->text()));
            }
        }
        if (auto *frame = qobject_cast<QMdiSubWindow *>(f->parentWidget())) frame->close();
        // Carries out the deletions that closing has posted before the next form is opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    int written() const { return m_written; }

private:
    // Makes a file name part of a caption: "&Update Menu" becomes "Update_Menu". The ampersand
    // goes first, or it would turn into a leading underscore.
    static QString plain(QString text) {
        text.remove('&');
        text.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
        return text;
    }

    // Handling events can post new ones, such as layout followed by paint, so one pass may not be
    // enough.
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // Counts and reports a picture only once it is written, so the total leaves out failed saves.
    void save(const QImage &image, const QString &name) {
        const QString path = QDir(m_dir).filePath(name + ".png");
        if (image.save(path, "PNG")) {
            ++m_written;
            std::fprintf(stderr, "%s\n", qPrintable(path));
        }
    }

    void savePreview(report::ReportPreview *preview, const QString &name) {
        const report::ReportPages &pages = preview->pages();
        const QSizeF size = pages.pageSize();
        // The first pages show the layout; long lists need not be pictured whole.
        for (int i = 0; i < qMin(int(pages.pages.size()), 2); ++i) {
            QImage image(size.toSize(), QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so the paper is painted white first.
            image.fill(Qt::white);
            QPainter painter(&image);
            pages.paintPage(painter, i);
            painter.end();
            save(image, QStringLiteral("%1-p%2").arg(name).arg(i + 1));
        }
    }

    // Pictures what a button opens: a modal dialog is pictured and dismissed while it waits, a
    // preview window once the button returns.
    void click(QToolButton *button, const QString &name) {
        catching([button] { button->click(); }, name);
        // The first preview keeps the plain name and further ones get 2, 3 and so on.
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *preview = qobject_cast<report::ReportPreview *>(w);
            if (!preview || !preview->isVisible()) continue;
            savePreview(preview, name + (n++ ? QString::number(n) : QString()));
            preview->close();
        }
        settle();
    }

    // Runs an action while any modal dialog it opens (a page that asks for its filter at once, a
    // button's dialog) is pictured and dismissed.
    void catching(const std::function<void()> &action, const QString &name) {
        int dialogs = 0;
        QTimer catcher;
        catcher.setInterval(50);
        // A modal dialog runs its own event loop inside action(), and the timer keeps firing
        // there. That is how the dialog is reached while action() has not returned. Dialogs that
        // follow one another are each caught in turn: the first has no number, the next get 1, 2.
        QObject::connect(&catcher, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal) return;
            // A modal preview is drawn from its report pages, not grabbed as a window.
            if (auto *preview = qobject_cast<report::ReportPreview *>(modal))
                savePreview(preview, name + (dialogs ? QString::number(dialogs) : QString()));
            else
                save(modal->grab().toImage(), name + (dialogs ? QString::number(dialogs) : QString()));
            ++dialogs;
            // Rejecting ends the dialog as cancelled, so the action goes on without its input.
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
            else
                modal->close();
        });
        catcher.start();
        action();
        catcher.stop();
        settle();
    }

    TMainFrm &m_main;
    QString m_dir;
    int m_written = 0;
};

} // namespace

int writeGallery(TMainFrm &main, const QString &dir, const QStringList &forms) {
    QDir().mkpath(dir);
    Gallery gallery(main, dir);
    for (const FormEntry *e : FormRegistry::all())
        if (!e->pending && (forms.isEmpty() || forms.contains(e->formClass))) gallery.form(*e);
    return gallery.written();
}

} // namespace kalvora::app

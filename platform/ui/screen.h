#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <map>
#include <typeindex>

namespace ui {

class TypedEntries;

// A working screen of the program, shown in a sub-window of the main window's MDI area.
// Each kind of screen exists at most once; ScreenRegistry creates, finds and shows it.
class Screen : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The sub-window that frames this screen, if it is shown in the MDI area.
    QMdiSubWindow *subWindow() const;
    // The screen's window is the active child window of its area.
    bool isActiveChild() const;
    // Closes the screen's window; its closing steps run.
    void closeWindow();
    // Places the screen in front of the other child windows and activates it.
    void bringToFront();
    // Keeps the screen's window above the other child windows, at its position and size.
    void makeTopMost();
    // Hides the screen's window; it stays open and can be shown again.
    void hideWindow();
    // Screens have a fixed size. One whose content grows and shrinks (a box per planned course) gives
    // itself its new size here, and its window follows.
    void resizeFixed(const QSize &pixels);
    // A screen whose control grew (a tree or grid widened to its texts) widens its window to hold
    // it, moving left as far as it must to stay inside the work area. It never shrinks.
    void widenToHold(QWidget *grown);
    // The operator has typed into the boxes of a screen that watches them what the screen has not
    // yet taken (see watchTypedEntries); a screen that does not watch them holds nothing to lose.
    bool holdsTypedEntries() const;

protected:
    // For the screens whose boxes are the operator's work (entry and setup windows): from now on
    // holdsTypedEntries() tells whether any box the screen holds now keeps the operator's typing.
    // Call once the boxes are built.
    void watchTypedEntries();
    // After a save: what the boxes still hold (a class or semester typed, kept for the next entry)
    // is taken, and no longer counts as typed.
    void entriesSaved();
    // The screen became the active child window (first showing included).
    virtual void activated() {}
    // Another child window became the active one (this one is still open, maybe no longer visible).
    virtual void deactivated() {}
    // The screen is closing: its own steps run, then it is destroyed.
    virtual void closing() {}
    // Another screen saved rows of the table (ScreenRegistry::announceSaved); a screen that lists
    // them reads them again.
    virtual void rowsSaved(const QString &table) { Q_UNUSED(table); }

    void closeEvent(QCloseEvent *event) override;

private:
    friend class ScreenRegistry;

    TypedEntries *typed_ = nullptr;
};

// The screens open in the main window's MDI area, one per kind.
class ScreenRegistry
{
public:
    // The area new screens go into; the registry follows its activations.
    static void setArea(QMdiArea *area);
    static QMdiArea *area();

    // The open screen of kind T, created if there is none, made visible and activated.
    template <typename T> static T *open()
    {
        return open<T>([](T *) {});
    }
    // The same, with what the screen is given (the row it works on) handed over before it is shown,
    // since its activation may read it.
    template <typename T, typename Prepare> static T *open(Prepare prepare)
    {
        T *screen = find<T>();
        if (!screen) {
            screen = new T;
            add(typeid(T), screen);
        }
        prepare(screen);
        show(screen);
        return screen;
    }

    // The open screen of kind T, or nullptr.
    template <typename T> static T *find() { return static_cast<T *>(lookup(typeid(T))); }

    // A screen saved rows of the table: every open screen is told (a browser listing them shows them
    // again), so that a setup window need not know which screens list what it saves.
    static void announceSaved(const QString &table);

private:
    static void add(std::type_index kind, Screen *screen);
    static void show(Screen *screen);
    static Screen *lookup(std::type_index kind);
    static void notifyActivated(QMdiSubWindow *window);
};

} // namespace ui

#pragma once

#include <QMetaObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// The texts a window shows, each kept with its Russian source and the setter that shows it, so
// that the window sets them once as it is built and again whenever the language changes. A
// source is marked for translation with QT_TR_NOOP in the window's own member functions.
class UiTexts {
public:
    // `window` names the context the sources are translated in: the window's class.
    explicit UiTexts(const QMetaObject& window)
        : m_window(window)
    {
    }

    // Shows the translation of `source` with `setter` on `target` now and at each retranslate().
    // The target is the window's child, so it lives as long as these texts.
    template <class Target, class Setter>
    Target* bind(Target* target, Setter setter, const char* source)
    {
        keep(source, [target, setter](const QString& text) { (target->*setter)(text); });
        return target;
    }
    // The usual setters: a label's, a button's or an action's text, a tooltip.
    template <class Target> Target* text(Target* target, const char* source)
    {
        return bind(target, &Target::setText, source);
    }
    template <class Target> Target* toolTip(Target* target, const char* source)
    {
        return bind(target, &Target::setToolTip, source);
    }
    // The same for a text shown some other way.
    void keep(const char* source, std::function<void(const QString&)> show)
    {
        show(m_window.tr(source, nullptr));
        m_shown.emplace_back(source, std::move(show));
    }

    // Every text again, in the language now chosen.
    void retranslate() const
    {
        for (const auto& [source, show] : m_shown)
            show(m_window.tr(source, nullptr));
    }

private:
    const QMetaObject& m_window;
    std::vector<std::pair<const char*, std::function<void(const QString&)>>> m_shown;
};

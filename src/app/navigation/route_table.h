#pragma once
// The routes of one section: rows of name, argument kind and screen builder, matched by exact name in order, and
// the section's root screen, which opens for "/" and for any name no row lists.

#include "navigation/base_args.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <typeinfo>

class RouteTable final {
public:
    using ArgsPtr = std::shared_ptr<const BaseArgs>;
    using Builder = std::function<QWidget*(const ArgsPtr&)>;

    // Whether a route may be pushed without arguments.
    enum class Presence { required, optional };

    explicit RouteTable(std::function<QWidget*()> buildRoot);

    // A route whose arguments must be exactly of kind Args; `build` gets them cast (or null where optional).
    template <typename Args>
    RouteTable& add(const QString& name, std::function<QWidget*(std::shared_ptr<const Args>)> build,
                    Presence presence = Presence::required) {
        m_rows.append({name, &typeid(Args), presence, [build = std::move(build)](const ArgsPtr& args) {
                           return build(std::static_pointer_cast<const Args>(args));
                       }});
        return *this;
    }

    bool lists(const QString& name) const;
    // The screen for `name`; the root screen for an unlisted name; nullptr when the arguments are not of the
    // route's kind (a programming error: the push is refused).
    QWidget* build(const QString& name, const ArgsPtr& args) const;

private:
    struct Row {
        QString name;
        const std::type_info* kind;
        Presence presence;
        Builder build;
    };

    const Row* find(const QString& name) const;

    std::function<QWidget*()> m_buildRoot;
    QList<Row> m_rows;
};

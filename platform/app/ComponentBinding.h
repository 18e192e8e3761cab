#pragma once
// Binding of a component to a component of another module, named "Module.Component"
// (the connection of a query, the data source of a control): the setter runs as soon
// as both exist, whichever is created first, through the application's name bindings.

#include <QObject>
#include <QString>
#include <functional>

// Calls apply with the component named by path once it exists (at once when it does
// already), unless component has been destroyed by then. Application must exist.
void BindComponent(QObject* component, const QString& path, std::function<void(QObject* target)> apply);

// The typed form: setter (a member of component, or anything callable with the
// component and a Target*) gets the named component as a Target, nullptr when it
// is of another class.
template <class Target, class Component, class Setter>
void BindComponent(Component* component, const QString& path, Setter setter)
{
    BindComponent(static_cast<QObject*>(component), path, [component, setter](QObject* target) {
        std::invoke(setter, component, qobject_cast<Target*>(target));
    });
}

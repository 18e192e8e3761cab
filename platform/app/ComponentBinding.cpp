/*
 * Hands a setter to the application's name bindings, guarded so that it does not run once the
 * binding component has been destroyed.
 */
#include "ComponentBinding.h"

#include "TApplication.h"
#include "platform/Exceptions.h"

#include <QPointer>

void BindComponent(QObject* component, const QString& path, std::function<void(QObject* target)> apply)
{
    if (!Application)
        throw Exception(QStringLiteral("L'oggetto applicazione non esiste: %1 non può essere collegato a %2")
                            .arg(component ? component->objectName() : QString(), path));
    // The QPointer becomes null when the component is destroyed, so a target that appears later
    // skips apply.
    QPointer<QObject> guarded(component);
    Application->BindReference(path, [guarded, apply = std::move(apply)](QObject* target) {
        if (guarded)
            apply(target);
    });
}

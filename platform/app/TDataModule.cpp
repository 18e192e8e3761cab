/*
 * Runs the creation handler through InvokeHandler, finds direct children by case-insensitive name,
 * and hands all children to DestroyComponents on teardown.
 */
#include "TDataModule.h"

#include "Events.h"

TDataModule::TDataModule(QObject* owner) : QObject(owner) {}

TDataModule::~TDataModule()
{
    DestroyComponents(this);
}

void TDataModule::DoCreate()
{
    if (OnCreate)
        InvokeHandler([this] { OnCreate(this); });
}

QObject* TDataModule::FindComponent(const QString& name) const
{
    for (QObject* component : children()) {
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    }
    return nullptr;
}

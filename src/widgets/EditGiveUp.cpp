#include "widgets/EditGiveUp.h"

#include "model/UnsavedWrites.h"
#include "widgets/DataSaver.h"
#include "widgets/WarningBox.h"

#include <QPointer>
#include <QWidget>

bool EditGiveUp::run(QWidget *editor, UnsavedWrites &kept, Ended ended)
{
    const UnsavedWrites::PutBack back = kept.putBack();
    if (!back.any)
        return false;
    if (back.keptInserted > 0)
        WarningBox::open(editor, tr("The record this edit added stays, since it is now used or "
                                    "was changed elsewhere."));
    const QPointer<QWidget> self(editor);
    DataSaver::saveBehindOverlay(editor, [self, kept = &kept, ended = std::move(ended)](
                                             const std::optional<QString> &error) {
        if (self)
            kept->putBackSaved(!error);
        if (ended)
            ended(error);
    });
    return true;
}

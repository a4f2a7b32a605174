#pragma once
// A main window shown on the offscreen platform, with a fresh temporary
// directory as the process's current directory for the files it writes.

#include "ui/Unit1.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

namespace gyr::test {

class FormInTempDir {
public:
    FormInTempDir() : previous_(QDir::currentPath())
    {
        QDir::setCurrent(dir_.path());
        form_ = std::make_unique<TForm1>();
        form_->show();
        (void)QTest::qWaitForWindowExposed(form_.get());
    }
    ~FormInTempDir()
    {
        form_.reset();
        QDir::setCurrent(previous_);
    }
    FormInTempDir(const FormInTempDir&) = delete;
    FormInTempDir& operator=(const FormInTempDir&) = delete;

    TForm1& form() { return *form_; }
    bool valid() const { return dir_.isValid(); }
    std::string path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }
    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

private:
    QString previous_;
    QTemporaryDir dir_;
    std::unique_ptr<TForm1> form_;
};

} // namespace gyr::test

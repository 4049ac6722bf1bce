#pragma once

#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <string_view>

namespace adatta::ui {

// A window's control by its window name. A name the window does not have is a programming error.
template <typename T>
[[nodiscard]] T* Control(const QWidget& window, std::string_view name) {
    const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (auto* control = window.findChild<T*>(key, Qt::FindDirectChildrenOnly)) {
        return control;
    }
    throw std::invalid_argument(window.objectName().toStdString() + " has no control " + std::string(name));
}

}  // namespace adatta::ui

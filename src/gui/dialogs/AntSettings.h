#pragma once

#include "MethodSettings.h"
#include "app/methods/SearchMethods.h"
#include "solver/UZadacha.h"

// «Параметры муравьиного алгоритма»: the colony's fields alone, with the colony's options as the
// solver takes them.
class AntSettings : public MethodSettings {
    Q_OBJECT

public:
    explicit AntSettings(QWidget* parent = nullptr);

    // The method whose fields it shows.
    static SearchMethod method();

    // The fields show `options`.
    void setOptions(const UZadacha::AntColonyOptions& options);
    // The options as last accepted (or as set).
    UZadacha::AntColonyOptions options() const;

    // Through a default-constructed QSettings; values missing or out of range read as their
    // defaults.
    static UZadacha::AntColonyOptions loadAntOptions();
    static void saveAntOptions(const UZadacha::AntColonyOptions& options);
};

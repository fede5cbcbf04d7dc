#pragma once
// A label that shows a term of the localization table in the current language.
#include <string>

#include "engine/component.h"
#include "engine/rx/disposable.h"

namespace eng {

// On the object of a ui::Label. While enabled, the label's text is the current
// localization's translation of `term`, again after every change of language; without a
// localization alive (tools, tests) the term itself shows. Main thread only.
class LocalizedText : public Behaviour {
public:
    const std::string& Term() const { return _term; }
    // Takes effect at once when enabled.
    void SetTerm(std::string term);

    void CopyFrom(const LocalizedText& other) { _term = other._term; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();

    std::string _term;
    rx::Disposable _languageChanges;
};

// Registers "LocalizedText" (field "term", required: a term of content/localization/terms.csv)
// for content files; calling again changes nothing.
void RegisterLocalizedTextComponentType();

}  // namespace eng

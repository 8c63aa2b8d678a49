#pragma once

#include <QString>

#include <string>

// What the system says of an error number, in the interface language.
namespace SystemErrorText {

// `error` (an errno value) in `language` (one of InterfaceLanguage::available()): Kestrane's own
// translation of the errors a file operation meets most, else the C library's own translation
// for that language where its catalogue is installed, else a translated sentence with the
// number. English only in English.
QString describe(int error, const std::string& language);
// In the interface language.
QString describe(int error);

}  // namespace SystemErrorText

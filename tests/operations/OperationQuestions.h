/*
 * Holds the message texts as shared constants, with two helpers that join a text to its caption,
 * buttons and expected answer in an Ask. A test table places these in its list of questions, so a
 * changed wording is corrected here once for all tables that use it. The constants are inline, so
 * several test sources can include them without defining them twice.
 */
#pragma once
// The questions of the operations, word for word, for the tests that answer them.

#include "tests/operations/OperationScript.h"
#include "ui/MessageStyle.h"

namespace vortalis::test {

inline constexpr unsigned kYesNoCancelQuestion = MB_YESNOCANCEL | MB_ICONQUESTION;
inline constexpr const char* kRingCaption = "Select Keyring File";
// The ring questions look alike but differ in wording and punctuation, so one cannot stand in for
// another.
inline constexpr const char* kKxRing =
    "The default PGP keyring files, PUBRING.PGP, and SECRING.PGP.  Do you want to select an [optional] source file, "
    "rather than the defaults?";
inline constexpr const char* kKaRing =
    "The default PGP keyring files are PUBRING.PGP, and SECRING.PGP.  Do you want to select an [optional] target "
    "file?";
inline constexpr const char* kKvAll =
    "The default displays ONE Signature attached to each key.  Do you want to view all Signatures attached to each "
    "key? (-kvv)";
inline constexpr const char* kKvUser =
    "The default displays all KEYS in the PGP Keyring.  Do you want to view only those KEYS matching a specific user?";
inline constexpr const char* kKvRing =
    "The default PGP KEYRING FILES are PUBRING.PGP and SECRING.PGP.  Do you want to select an [optional] source file, "
    "rather than the defaults?";
inline constexpr const char* kKvcUser =
    "The default displays ALL public Fingerprints in the Keyring.  Do you want to view only those Fingerprints "
    "matching a specific user?";
inline constexpr const char* kKvcRing =
    "The default files are PGP KEYRING FILES, PUBRING.PGP, and SECRING.PGP.  Do you want to select an [optional] "
    "source file?";
inline constexpr const char* kKcUser =
    "The default displays ALL Certifying Signatures in the Keyring.  Do you want to view only Signatures matching a "
    "specific user?";
// Shared by -kc, -ke, -kr and -krs.
inline constexpr const char* kSourceRing =
    "The default PGP keyring files are PUBRING.PGP, and SECRING.PGP.  Do you want to select an [optional] source "
    "file?";
inline constexpr const char* kKsRing =
    "The default PGP keyring files, PUBRING.PGP, and SECRING.PGP.  Do you want to select an [optional] source file?";
inline constexpr const char* kTakeNote =
    "You failed to enter own your ID.  The default will be the first key on the ring.  Do you still want to proceed?";
// Answered Yes, a 128-character -kr line runs unchanged in the Key Manager table; answered No,
// nothing runs.
inline constexpr const char* kTooLong =
    "This line is too long to pass to PGP.  Do you want VORTALIS to attempt an abbreviation?";
inline constexpr const char* kUncuttable =
    "This line is longer than a PGP command line can be, and it cannot be shortened without changing what it says.  "
    "Nothing was run.";

inline constexpr const char* kEncrypt = "Select File To Encrypt";

// The beeps are part of what is expected; pass 0 for a question that comes silently, as in -ka.
inline Ask RingQuestion(const char* question, int answer, int beeps = 1)
{
    return {question, kRingCaption, kYesNoCancelQuestion, answer, beeps};
}

inline Ask TooLongQuestion(int answer)
{
    return {kTooLong, "Command Is Too Long!", MB_YESNO | MB_ICONEXCLAMATION, answer};
}

} // namespace vortalis::test

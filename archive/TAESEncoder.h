#pragma once

#include <QByteArray>

// Turns key and IV texts into AES set-ups and deciphers one archive chunk or one short
// string. Texts are single-byte (Windows-1250) byte strings. Holds no state.
class TAESEncoder
{
public:
    // Each byte as two upper-case hexadecimal digits.
    static QByteArray StrToHex(const QByteArray &text);

    // The text cut or cyclically repeated to 32 characters, as 64 hex digits.
    static QByteArray MakeKeyText(const QByteArray &text);
    // The same with 16 characters, as 32 hex digits.
    static QByteArray MakeIVText(const QByteArray &text);

    // Deciphers one chunk: AES-CBC ciphertext followed by the masked plaintext length
    // (4 bytes) and the masked key-size selector (1 byte). False on any failure, also
    // when the stated length exceeds the deciphered bytes. Throws EStreamError when
    // the input is shorter than its trailer.
    bool DecryptStream(const QByteArray &input, QByteArray &output, const QByteArray &keyText,
                       const QByteArray &ivText) const;

    // Deciphers one short string (its bytes without the length byte): ciphertext, the
    // masked plaintext length and the key-size selector. False leaves output untouched.
    bool DecryptString(const QByteArray &input, QByteArray &output, const QByteArray &keyText,
                       const QByteArray &ivText) const;

    // The key length in bits that a selector names, or 0 for an invalid selector.
    static int KeyLengthOfSelector(int selector);

    // The one shared instance.
    static const TAESEncoder &Shared();

private:
    static QByteArray Repeated(const QByteArray &text, int length);
};

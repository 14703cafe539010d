#pragma once

// Which addresses the program follows: links in reports (the preview, PDF and
// RTF export) and the web addresses of the settings. A report may come from
// anyone, so only web pages and mail addresses are links; anything else
// (javascript:, file:, smb:, a local path...) stays plain text and is never
// handed to the desktop, which would start whatever program it names.

#include <QString>
#include <QUrl>

class QWidget;

/// The address as the link it is (http or https with a host, or mailto with
/// an address); an address without a scheme reads as a web address
/// ("www.orbeck.example"). Empty for anything the program does not follow.
QUrl FollowableLink(const QString &address);

/// Hands a followable address to the desktop's browser or mail program.
/// Anything else is refused with a message naming the address; an empty
/// address does nothing. Returns true when the address was handed over.
bool OpenLink(QWidget *parent, const QString &address);

/// Why an address is not followed (nor stored as a web address): only http,
/// https and mailto.
QString LinkRefusedText(const QString &address);

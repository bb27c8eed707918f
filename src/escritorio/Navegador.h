#pragma once

class QUrl;

// Hands the address to the desktop's browser. False when no launcher started.
bool abrirDireccion(const QUrl& url);

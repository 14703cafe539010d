/*
 * Registers the orbeck_images resources with Qt; Q_INIT_RESOURCE must stay outside any namespace.
 */
#include "OrbeckImages.h"

#include <QtCore/qglobal.h>
#include <QtCore/qresource.h>

void orbeckInitImages()
{
    Q_INIT_RESOURCE(orbeck_images);
}

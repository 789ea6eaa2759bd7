/*
 * Gives a package its base type code, has its destruction clear the AI manager's references to it,
 * and rebuilds a body's box from its centre and size.
 */
#include "actors/ai/AIBasePackage.h"

#include "actors/ai/AIManager.h"
#include "core/Convert.h"
#include "core/Dimensions.h"
#include "core/Globals.h"

AIBasePackage::AIBasePackage() { typeCode = AIType::kBasePackage; }

AIBasePackage::~AIBasePackage() {
  if (gAIManager != nullptr) gAIManager->Forget(this);
}

void RecomputeBounds(Dimensions& body) {
  // For example x 10 and w 5 give minX 8 and maxX 12.
  body.minX = WrapAdd(body.x, -(body.w / 2));
  body.maxX = WrapAdd(body.x, body.w / 2);
  body.minY = WrapAdd(body.y, -(body.h / 2));
  body.maxY = WrapAdd(body.y, body.h / 2);
  body.minZ = WrapAdd(body.z, -(body.d / 2));
  body.maxZ = WrapAdd(body.z, body.d / 2);
}

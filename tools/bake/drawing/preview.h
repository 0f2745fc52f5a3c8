#pragma once

#include <string>

#include "drawing/bake_drawing.h"

/* Selects the plain picture, the picture with geometry marked, or its top groups laid out apart. */
enum class PreviewKind { Picture, WithGeometry, Pieces };

void WritePreview(const PaperDrawing& made, PreviewKind kind, const std::string& pngFile);

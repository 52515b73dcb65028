#pragma once

// A knife reports nothing yet; the interface keeps its place beside the others.
class IKnifeEventListener {};

// Makes PNG pictures with transparency show right in browsers that paint
// their transparent parts grey: the picture becomes the element's filter
// and the element itself shows the spacer.
function fixPNG(element) {
  if (!/MSIE (5\.5|6)/.test(navigator.userAgent) || element.fixedPNG) return;
  element.fixedPNG = true;
  var source;
  if (element.tagName == "IMG") {
    if (!/\.png$/i.test(element.src)) return;
    source = element.src;
    element.src = "blank.gif";
  } else {
    var image = element.currentStyle.backgroundImage.match(/url\("?(.+\.png)"?\)/i);
    if (!image) return;
    source = image[1];
    element.runtimeStyle.backgroundImage = "none";
  }
  element.runtimeStyle.filter =
    "progid:DXImageTransform.Microsoft.AlphaImageLoader(src='" + source + "',sizingMethod='scale')";
}

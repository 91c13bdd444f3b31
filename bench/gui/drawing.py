# The work of view_lines.kob, bitmap_lines.kob and view_bitmaps.kob done
# directly with Qt from CPython (PyQt6): python3 drawing.py CASE N.
import sys

from PyQt6.QtCore import QPoint, Qt
from PyQt6.QtGui import QColor, QImage, QPainter, QPen
from PyQt6.QtWidgets import QApplication, QWidget

case, n = sys.argv[1], int(sys.argv[2])
app = QApplication([sys.argv[0]])


class View(QWidget):
    """A window that shows a picture it keeps, as a Kob view does."""

    def __init__(self):
        super().__init__()
        self.setGeometry(100, 100, 400, 300)
        self.picture = QImage(400, 300, QImage.Format.Format_RGB32)
        self.picture.fill(QColor(216, 216, 216))

    def paintEvent(self, event):
        QPainter(self).drawImage(event.rect(), self.picture, event.rect())


pen = QPen(QColor(0, 0, 0), 1)
pen.setCapStyle(Qt.PenCapStyle.SquareCap)
if case == "bitmap_lines":
    image = QImage(400, 300, QImage.Format.Format_ARGB32_Premultiplied)
    image.fill(Qt.GlobalColor.transparent)
    p = QPainter(image)
    p.setPen(pen)
    for i in range(1, n + 1):
        p.drawLine(0, i % 300, 399, 299 - i % 300)
    p.end()
else:
    view = View()
    view.show()
    p = QPainter(view.picture)
    if case == "view_lines":
        p.setPen(pen)
        for i in range(1, n + 1):
            p.drawLine(0, i % 300, 399, 299 - i % 300)
    else:
        sprite = QImage(32, 32, QImage.Format.Format_ARGB32)
        sprite.fill(QColor(255, 255, 255, 0))
        q = QPainter(sprite)
        q.setPen(QColor(255, 0, 0))
        q.setBrush(QColor(255, 0, 0))
        q.drawEllipse(1, 1, 30, 30)
        q.end()
        for i in range(1, n + 1):
            p.drawImage(QPoint(i % 368, i * 7 % 268), sprite)
    p.end()
    view.repaint()

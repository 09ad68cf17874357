object BrokenForm1: TBrokenForm
  Caption = 'Broken'
  object Edit1: TEdit
    Left = 8
    Top = 8
    Widht = 33
  end
end
